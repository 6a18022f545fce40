// The digest and text coding behind Sha256 and Base64, chosen at build time:
// OpenSSL on the desktop, the engine's own code in the browser.
#pragma once

#if defined(__EMSCRIPTEN__)
#include "engine/crypto/backend/web/portable_digest.h"
namespace engine {
using DigestBackend = PortableDigest;
}
#else
#include "engine/crypto/backend/openssl/openssl_digest.h"
namespace engine {
using DigestBackend = OpenSslDigest;
}
#endif
