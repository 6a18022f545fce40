// Outcome bookkeeping of one web request; the transfer itself is WebClient's.
#include "engine/net/web_request.h"

#include <utility>

namespace engine {

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

std::span<const std::uint8_t> WebRequest::Data() const {
  return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

void WebRequest::Succeed(long responseCode) {
  responseCode_ = responseCode;
  state_ = StateType::Done;
}

void WebRequest::Fail(NetworkErrorType type, std::string message, long responseCode) {
  networkError_ = type;
  error_ = std::move(message);
  responseCode_ = responseCode;
  body_.clear();
  body_.shrink_to_fit();
  state_ = StateType::Done;
}

}  // namespace engine
