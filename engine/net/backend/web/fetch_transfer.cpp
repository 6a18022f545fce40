#include "engine/net/backend/web/fetch_transfer.h"

#include <emscripten/fetch.h>
#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine {

using NetworkErrorType = WebRequest::NetworkErrorType;

namespace {

// The scheme of an absolute URL ("https" of "https://..."), lower case; empty when there is none.
std::string SchemeOf(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  const bool wellFormed = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                          std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                            return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                          });
  if (!wellFormed) return {};
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

bool HasHost(const std::string& url, std::size_t schemeLength) {
  const std::size_t start = schemeLength + 1;
  if (url.compare(start, 2, "//") != 0) return false;
  const std::size_t hostStart = start + 2;
  const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
  return (hostEnd == std::string::npos ? url.size() : hostEnd) > hostStart;
}

// The host of an absolute URL with a host, lower case, without brackets or port.
std::string HostOf(const std::string& url, std::size_t schemeLength) {
  const std::size_t hostStart = schemeLength + 3;
  std::size_t hostEnd = url.find_first_of("/?#", hostStart);
  if (hostEnd == std::string::npos) hostEnd = url.size();
  std::string host = url.substr(hostStart, hostEnd - hostStart);
  if (const std::size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
  if (!host.empty() && host.front() == '[') {
    host = host.substr(1, host.find(']') - 1);
  } else if (const std::size_t colon = host.find(':'); colon != std::string::npos) {
    host.erase(colon);
  }
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return host;
}

bool IsLoopbackHost(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

FetchTransfer* Owner(emscripten_fetch_t* fetch) { return static_cast<FetchTransfer*>(fetch->userData); }

}  // namespace

FetchTransfer::~FetchTransfer() { Close(); }

std::string FetchTransfer::Refusal(const std::string& url, const WebRequestOptions& options, NetworkErrorType& type) {
  const std::string scheme = SchemeOf(url);
  if (scheme.empty() || url.find_first_of(" \t\r\n") != std::string::npos) {
    type = NetworkErrorType::InvalidUrl;
    return "Not a valid URL: it has no scheme or holds spaces.";
  }
  if (scheme != "http" && scheme != "https") {
    type = NetworkErrorType::RefusedScheme;
    return fmt::format("Refused the scheme \"{}\": only http and https are allowed.", scheme);
  }
  if (!HasHost(url, scheme.size())) {
    type = NetworkErrorType::InvalidUrl;
    return "Not a valid URL: it names no host.";
  }
  if (options.secureOnly && scheme == "http" && !IsLoopbackHost(HostOf(url, scheme.size()))) {
    type = NetworkErrorType::RefusedScheme;
    return fmt::format("Refused plain http to \"{}\": this request goes over https only.", HostOf(url, scheme.size()));
  }
  return {};
}

std::string FetchTransfer::Open(const std::string& url, const WebRequestOptions& options) {
  Close();
  body_.clear();
  options_ = options;
  finished_ = false;
  result_ = {};
  bytesSeen_ = 0;
  bytesAtWindowStart_ = 0;
  windowStart_ = std::chrono::steady_clock::now();
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // A request must always end: no limit of 0 means "wait for ever" here either.
  attributes.timeoutMSecs = static_cast<unsigned long>(std::max<long long>(options.totalTimeout.count(), 1));
  attributes.onsuccess = &FetchTransfer::Succeeded;
  attributes.onerror = &FetchTransfer::Failed;
  attributes.onprogress = &FetchTransfer::Progressed;
  attributes.userData = this;
  fetch_ = emscripten_fetch(&attributes, url.c_str());
  if (fetch_ == nullptr) return "The browser could not start the fetch.";
  return {};
}

void FetchTransfer::Close() {
  if (fetch_ == nullptr) return;
  fetch_->userData = nullptr;  // a late callback of the aborted fetch finds no owner
  emscripten_fetch_close(fetch_);
  fetch_ = nullptr;
}

void FetchTransfer::End(NetworkErrorType error, std::string message) {
  if (finished_) return;
  finished_ = true;
  result_.error = error;
  result_.message = std::move(message);
  if (fetch_ != nullptr) result_.responseCode = fetch_->status;
}

void FetchTransfer::Succeeded(emscripten_fetch_t* fetch) {
  FetchTransfer* transfer = Owner(fetch);
  if (transfer == nullptr) return;
  if (fetch->numBytes > transfer->options_.maxBodyBytes) {
    transfer->End(NetworkErrorType::BodyTooLarge, fmt::format("The response body is larger than the limit of {} bytes.",
                                                              transfer->options_.maxBodyBytes));
    return;
  }
  transfer->body_.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  transfer->End(NetworkErrorType::None, {});
}

void FetchTransfer::Failed(emscripten_fetch_t* fetch) {
  FetchTransfer* transfer = Owner(fetch);
  if (transfer == nullptr) return;
  if (fetch->status == 0) {
    // The browser tells no more than that: no answer (refused, unreachable, blocked, TLS) or the timeout.
    const bool late = std::chrono::steady_clock::now() - transfer->windowStart_ >= transfer->options_.totalTimeout;
    transfer->End(late ? NetworkErrorType::TimedOut : NetworkErrorType::CouldNotConnect,
                  late ? "The request timed out." : "The browser could not reach the server.");
    return;
  }
  // An HTTP error status is an answer: the request ends with its code, as libcurl's does.
  transfer->body_.assign(fetch->data ? fetch->data : "", fetch->data ? static_cast<std::size_t>(fetch->numBytes) : 0);
  transfer->End(NetworkErrorType::None, {});
}

void FetchTransfer::Progressed(emscripten_fetch_t* fetch) {
  FetchTransfer* transfer = Owner(fetch);
  if (transfer == nullptr) return;
  transfer->bytesSeen_ = fetch->dataOffset + fetch->numBytes;
  // Refuses early when the server announces a length over the cap.
  if (fetch->totalBytes > transfer->options_.maxBodyBytes || transfer->bytesSeen_ > transfer->options_.maxBodyBytes) {
    transfer->End(NetworkErrorType::BodyTooLarge, fmt::format("The response body is larger than the limit of {} bytes.",
                                                              transfer->options_.maxBodyBytes));
    transfer->Close();
  }
}

void FetchTransfer::CheckSpeed(std::chrono::steady_clock::time_point now) {
  if (finished_ || fetch_ == nullptr) return;
  const auto window = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::max(options_.lowSpeedTime, std::chrono::seconds(1)));
  if (now - windowStart_ < window) return;
  const auto seconds = std::chrono::duration<double>(now - windowStart_).count();
  const double rate = static_cast<double>(bytesSeen_ - bytesAtWindowStart_) / seconds;
  if (rate < static_cast<double>(std::max<long long>(options_.lowSpeedLimit, 1))) {
    End(NetworkErrorType::TimedOut, fmt::format("The transfer was slower than {} bytes a second for {} s.",
                                                options_.lowSpeedLimit, options_.lowSpeedTime.count()));
    Close();
    return;
  }
  windowStart_ = now;
  bytesAtWindowStart_ = bytesSeen_;
}

FetchTransfer::Result FetchTransfer::Finish(int) const { return result_; }

}  // namespace engine
