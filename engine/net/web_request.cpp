// Outcome bookkeeping of one web request; the transfer itself is WebClient's.
#include "engine/net/web_request.h"

#include <utility>

namespace engine {

WebRequest::WebRequest(std::string url) : _url(std::move(url)) {}

std::span<const std::uint8_t> WebRequest::Data() const {
  return {reinterpret_cast<const std::uint8_t*>(_body.data()), _body.size()};
}

void WebRequest::Succeed(long responseCode) {
  _responseCode = responseCode;
  _state = StateType::Done;
}

void WebRequest::Fail(NetworkErrorType type, std::string message, long responseCode) {
  _networkError = type;
  _error = std::move(message);
  _responseCode = responseCode;
  _body.clear();
  _body.shrink_to_fit();
  _state = StateType::Done;
}

}  // namespace engine
