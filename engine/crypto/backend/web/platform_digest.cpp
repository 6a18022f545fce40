// This platform's digest backend.
#include "engine/crypto/backend/web/portable_digest.h"

namespace engine {

const DigestBackend& DigestBackend::Platform() {
  static const PortableDigest digest;
  return digest;
}

}  // namespace engine
