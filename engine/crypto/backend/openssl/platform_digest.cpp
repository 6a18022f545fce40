// This platform's digest backend.
#include "engine/crypto/backend/openssl/openssl_digest.h"

namespace engine {

const DigestBackend& DigestBackend::Platform() {
  static const OpenSslDigest digest;
  return digest;
}

}  // namespace engine
