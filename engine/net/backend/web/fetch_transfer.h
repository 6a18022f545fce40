// One GET through the browser's fetch (Emscripten's fetch API), with the same
// limits and checks as the desktop's libcurl transfer: only http and https, a
// total timeout, a low-speed cut-off and a cap on the body. The browser does
// TLS (and refuses what it cannot verify) and follows redirects itself, within
// http and https. Users of this header never see Emscripten's types.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/net/http_transfer.h"
#include "engine/net/web_request.h"
#include "engine/net/web_request_options.h"

struct emscripten_fetch_t;

namespace engine {

class FetchTransfer : public HttpTransfer {
 public:
  FetchTransfer() = default;
  ~FetchTransfer() override;
  FetchTransfer(const FetchTransfer&) = delete;
  FetchTransfer& operator=(const FetchTransfer&) = delete;

  // Empty when the URL may be fetched; otherwise why not, with its error type.
  static std::string Refusal(const std::string& url, const WebRequestOptions& options,
                             WebRequest::NetworkErrorType& type);

  // Starts the fetch. Empty on success, else the reason.
  std::string Open(const std::string& url, const WebRequestOptions& options) override;
  bool IsOpen() const override { return _fetch != nullptr; }
  // Stops a fetch under way and forgets it.
  void Close() override;

  // True once the browser has answered, failed, or a limit has cut it off.
  bool Finished() const { return _finished; }
  // Cuts off a fetch slower than the low-speed limit; once a frame.
  void CheckSpeed(std::chrono::steady_clock::time_point now);
  // The finished transfer's reading (the code is unused: the state is the transfer's own).
  Result Finish(int unused) const override;
  std::string TakeBody() override { return std::move(_body); }

 private:
  static void Succeeded(emscripten_fetch_t* fetch);
  static void Failed(emscripten_fetch_t* fetch);
  static void Progressed(emscripten_fetch_t* fetch);
  void End(WebRequest::NetworkErrorType error, std::string message);

  emscripten_fetch_t* _fetch = nullptr;
  std::string _body;
  WebRequestOptions _options;
  bool _finished = false;
  Result _result;
  std::uint64_t _bytesSeen = 0;
  std::uint64_t _bytesAtWindowStart = 0;
  std::chrono::steady_clock::time_point _windowStart{};
};

}  // namespace engine
