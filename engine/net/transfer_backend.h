// The transfers behind WebClient, chosen at build time: libcurl on the
// desktop, the browser's fetch in a WebAssembly build. Both take the same
// calls; only web_client.cpp includes this.
#pragma once

#if defined(__EMSCRIPTEN__)
#include "engine/net/backend/web/fetch_multi.h"
#include "engine/net/backend/web/fetch_transfer.h"
namespace engine {
using TransferBackend = FetchTransfer;
}
#else
#include "engine/net/backend/curl/curl_multi.h"
#include "engine/net/backend/curl/curl_transfer.h"
namespace engine {
using TransferBackend = CurlTransfer;
}
#endif
