// Limits and identity for one web request. Every field has a safe default, so a
// caller names only what it wants to change:
//   client.Get(url, {.totalTimeout = std::chrono::seconds(5)});
// No value switches a limit off: a time, speed or redirect count of zero or
// less is read as the tightest limit (1 ms, 1 s, 1 byte/s, no redirects).
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#ifndef CHROMA_VERSION
#define CHROMA_VERSION "0"
#endif

namespace engine {

struct WebRequestOptions {
  // Time allowed to reach the server (name lookup, TCP and TLS handshakes).
  std::chrono::milliseconds connectTimeout{10'000};
  // Time allowed for the whole request, redirects included; a server that
  // accepts and never answers fails after this.
  std::chrono::milliseconds totalTimeout{30'000};
  // A transfer slower than lowSpeedLimit bytes per second for lowSpeedTime
  // fails, so a server that stalls halfway does not hold the request until
  // the total timeout. libcurl counts the time in whole seconds.
  long lowSpeedLimit = 1;
  std::chrono::seconds lowSpeedTime{10};
  // Largest body kept, in bytes, counted as it arrives whether or not the
  // server announced a length; one byte more fails the request.
  std::size_t maxBodyBytes = std::size_t{4} * 1024 * 1024;
  // Redirects followed before the request fails; only http and https targets
  // are followed.
  long maxRedirects = 5;
  // Redirects never go from https to http, whatever this says. A secure-only
  // request must itself be https, except to a loopback host (a local test
  // server named in the settings), and follows only https redirects.
  bool secureOnly = false;
  // Above zero: the body is a picture, a PNG of at most this many pixels. A
  // 200 answer is checked and decoded on the web stack's decoding thread before
  // the request is done (WebRequest::HasPicture); anything else is refused
  // there, and no pixel is allocated for a picture over the limit.
  std::size_t pictureMaxPixels = 0;
  std::string userAgent = "ChromaCatch/" CHROMA_VERSION;
};

}  // namespace engine
