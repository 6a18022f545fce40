// One GET on a libcurl easy handle: its safety settings, the body it receives
// (capped by the request's limit) and the reading of its result. Users of this
// header never see curl's types.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/net/http_transfer.h"
#include "engine/net/web_request.h"
#include "engine/net/web_request_options.h"

namespace engine {

class CurlTransfer : public HttpTransfer {
 public:
  CurlTransfer() = default;
  ~CurlTransfer() override;
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Empty when the URL may be fetched; otherwise why not, with its error type.
  // The scheme decides whether we talk to the host at all, so the URL is read
  // with libcurl's own parser, the one the transfer will use.
  static std::string Refusal(const std::string& url, const WebRequestOptions& options,
                             WebRequest::NetworkErrorType& type);
  // The schemes a redirect of `url` may go to: "https" alone from an https
  // address or for a secure-only request, so a redirect never drops TLS.
  static std::string RedirectProtocols(const std::string& url, const WebRequestOptions& options);
  // "localhost", 127.x.x.x or ::1 (bracketed or not).
  static bool IsLoopbackHost(std::string_view host);

  // Creates and configures the handle, dropping any earlier body. Empty on
  // success, else the reason.
  std::string Open(const std::string& url, const WebRequestOptions& options) override;
  bool IsOpen() const override { return _easy != nullptr; }
  void Close() override;

  // libcurl's CURL*, for the multi handle that runs it.
  void* Native() const { return _easy; }
  // Reads the finished transfer, given libcurl's result code for it.
  Result Finish(int curlResult) const override;
  // What arrived so far; the transfer holds it, so that a request never shows
  // a body before it is known to be whole.
  std::string TakeBody() override { return std::move(_body); }

 private:
  static constexpr std::size_t kErrorBufferBytes = 256;  // CURL_ERROR_SIZE, checked in the source

  static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* transfer);

  void* _easy = nullptr;  // CURL*
  std::string _body;
  std::size_t _maxBodyBytes = 0;
  bool _bodyTooLarge = false;
  std::array<char, kErrorBufferBytes> _errorBuffer{};
};

}  // namespace engine
