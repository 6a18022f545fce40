// This platform's web transfers: libcurl.
#include "engine/net/backend/curl/curl_multi.h"

namespace engine {

std::unique_ptr<HttpTransferSet> HttpTransferSet::MakePlatform() { return std::make_unique<CurlMulti>(); }

}  // namespace engine
