// This platform's web transfers: the browser's fetch.
#include "engine/net/backend/web/fetch_multi.h"

namespace engine {

std::unique_ptr<HttpTransferSet> HttpTransferSet::MakePlatform() { return std::make_unique<FetchMulti>(); }

}  // namespace engine
