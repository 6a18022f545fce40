/*
 * Runs one GET through the browser and turns how it ended into a Result. Refusal() vets the URL on
 * its own; Open() does not call it. Open() starts the fetch with this object as userData, and the
 * static callbacks find the object again through Owner(). They and CheckSpeed() record an ending
 * through End(), which keeps the first. The result and any body not yet taken outlive Close() and
 * are reset by the next Open().
 */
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
  // An IPv6 literal holds colons itself, so it is cut at its brackets and the port rule below
  // applies to other hosts: "[::1]:8080" gives "::1".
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
  // HostOf() skips the scheme and "://" unchecked, which the HasHost() test above allows. Loopback
  // hosts may use plain http even with secureOnly.
  if (options.secureOnly && scheme == "http" && !IsLoopbackHost(HostOf(url, scheme.size()))) {
    type = NetworkErrorType::RefusedScheme;
    return fmt::format("Refused plain http to \"{}\": this request goes over https only.", HostOf(url, scheme.size()));
  }
  return {};
}

std::string FetchTransfer::Open(const std::string& url, const WebRequestOptions& options) {
  // Detaches an earlier fetch first, so that none of its callbacks can write into the state reset
  // below.
  Close();
  _body.clear();
  _options = options;
  _finished = false;
  _result = {};
  _bytesSeen = 0;
  _bytesAtWindowStart = 0;
  _windowStart = std::chrono::steady_clock::now();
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
  _fetch = emscripten_fetch(&attributes, url.c_str());
  // With _fetch null and _finished false, FetchMulti::Add() turns this transfer down.
  if (_fetch == nullptr) return "The browser could not start the fetch.";
  return {};
}

void FetchTransfer::Close() {
  if (_fetch == nullptr) return;
  _fetch->userData = nullptr;  // a late callback of the aborted fetch finds no owner
  emscripten_fetch_close(_fetch);
  _fetch = nullptr;
}

// The first ending counts; later calls change nothing. The HTTP status is read from the live
// fetch, so End() must come before Close(), or the code stays 0.
void FetchTransfer::End(NetworkErrorType error, std::string message) {
  if (_finished) return;
  _finished = true;
  _result.error = error;
  _result.message = std::move(message);
  if (_fetch != nullptr) _result.responseCode = _fetch->status;
}

void FetchTransfer::Succeeded(emscripten_fetch_t* fetch) {
  FetchTransfer* transfer = Owner(fetch);
  if (transfer == nullptr) return;
  if (fetch->numBytes > transfer->_options.maxBodyBytes) {
    transfer->End(NetworkErrorType::BodyTooLarge, fmt::format("The response body is larger than the limit of {} bytes.",
                                                              transfer->_options.maxBodyBytes));
    return;
  }
  // Copied, because the data belongs to the fetch and is freed when the fetch is closed.
  transfer->_body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  transfer->End(NetworkErrorType::None, {});
}

void FetchTransfer::Failed(emscripten_fetch_t* fetch) {
  FetchTransfer* transfer = Owner(fetch);
  if (transfer == nullptr) return;
  if (fetch->status == 0) {
    // The browser tells no more than that: no answer (refused, unreachable, blocked, TLS) or the timeout.
    const bool late = std::chrono::steady_clock::now() - transfer->_windowStart >= transfer->_options.totalTimeout;
    transfer->End(late ? NetworkErrorType::TimedOut : NetworkErrorType::CouldNotConnect,
                  late ? "The request timed out." : "The browser could not reach the server.");
    return;
  }
  // An HTTP error status is an answer: the request ends with its code, as libcurl's does.
  transfer->_body.assign(fetch->data ? fetch->data : "", fetch->data ? static_cast<std::size_t>(fetch->numBytes) : 0);
  transfer->End(NetworkErrorType::None, {});
}

void FetchTransfer::Progressed(emscripten_fetch_t* fetch) {
  FetchTransfer* transfer = Owner(fetch);
  if (transfer == nullptr) return;
  // Together these give the bytes received so far, which both the cap and CheckSpeed() use. A
  // total of 0 means the length is unknown; then this count is what trips the cap.
  transfer->_bytesSeen = fetch->dataOffset + fetch->numBytes;
  // Refuses early when the server announces a length over the cap.
  if (fetch->totalBytes > transfer->_options.maxBodyBytes || transfer->_bytesSeen > transfer->_options.maxBodyBytes) {
    transfer->End(NetworkErrorType::BodyTooLarge, fmt::format("The response body is larger than the limit of {} bytes.",
                                                              transfer->_options.maxBodyBytes));
    transfer->Close();
  }
}

void FetchTransfer::CheckSpeed(std::chrono::steady_clock::time_point now) {
  if (_finished || _fetch == nullptr) return;
  const auto window = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::max(_options.lowSpeedTime, std::chrono::seconds(1)));
  // The rate is judged once per full window, over that window's bytes alone, so a fast start
  // cannot hide a later stall. The window is at least a second, which also keeps the divisor above
  // zero.
  if (now - _windowStart < window) return;
  const auto seconds = std::chrono::duration<double>(now - _windowStart).count();
  const double rate = static_cast<double>(_bytesSeen - _bytesAtWindowStart) / seconds;
  // With a limit of 100 and a window of 10 s, 500 new bytes give 50 and end the transfer; 2000
  // give 200 and open a new window. A limit of 0 counts as 1, so a transfer with no new bytes is
  // still ended.
  if (rate < static_cast<double>(std::max<long long>(_options.lowSpeedLimit, 1))) {
    End(NetworkErrorType::TimedOut, fmt::format("The transfer was slower than {} bytes a second for {} s.",
                                                _options.lowSpeedLimit, _options.lowSpeedTime.count()));
    Close();
    return;
  }
  _windowStart = now;
  _bytesAtWindowStart = _bytesSeen;
}

FetchTransfer::Result FetchTransfer::Finish(int) const { return _result; }

}  // namespace engine
