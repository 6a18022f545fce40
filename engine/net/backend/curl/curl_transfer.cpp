/*
 * Runs one HTTP GET on a libcurl easy handle, from checking its URL to turning libcurl's result
 * into an error type and message. Refusal judges the URL before any handle exists; Open then
 * creates the handle, applies the limits through Configure and registers this object with libcurl.
 * While a multi handle drives the transfer, WriteBody collects the body up to the cap, and Finish
 * reads the outcome afterwards, while the handle is still open. The body, the too-large flag and
 * the error buffer are shared between these steps and reset by each Open.
 */
#include "engine/net/backend/curl/curl_transfer.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <limits>

namespace engine {

using NetworkErrorType = WebRequest::NetworkErrorType;

namespace {

constexpr const char* kAllowedProtocols = "http,https";

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }

// Meant for failures only: CURLE_OK would fall through to Other, so Finish tests for success
// first.
NetworkErrorType Classify(CURLcode result) {
  switch (result) {
    case CURLE_URL_MALFORMAT:
      return NetworkErrorType::InvalidUrl;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return NetworkErrorType::RefusedScheme;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return NetworkErrorType::CouldNotResolve;
    case CURLE_COULDNT_CONNECT:
      return NetworkErrorType::CouldNotConnect;
    case CURLE_OPERATION_TIMEDOUT:
      return NetworkErrorType::TimedOut;
    case CURLE_FILESIZE_EXCEEDED:
      return NetworkErrorType::BodyTooLarge;
    case CURLE_TOO_MANY_REDIRECTS:
      return NetworkErrorType::TooManyRedirects;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
      return NetworkErrorType::Tls;
    default:
      return NetworkErrorType::Other;
  }
}

// Prefers the text libcurl wrote for this very transfer; Open zeroes the buffer, so an empty first
// character means nothing was written. The redirect wording relies on Refusal having already
// passed the scheme of the first URL.
std::string Describe(CURLcode result, const char* errorBuffer) {
  std::string detail = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(result);
  if (result == CURLE_UNSUPPORTED_PROTOCOL) {
    return fmt::format("Refused a redirect to a scheme this request may not follow ({}).", detail);
  }
  return detail;
}

// libcurl reads 0 as "no limit" for every time and speed limit and -1 as
// "follow redirects forever"; a request must always end, so such values are
// raised to the tightest real limit instead.
long AtLeast(long long value, long floor) {
  // The clamp is done in long long because long has 32 bits on some platforms: there 3000000000
  // becomes 2147483647 instead of wrapping. With a floor of 1, a value of 0 becomes 1.
  constexpr long long kLongMax = std::numeric_limits<long>::max();
  return static_cast<long>(std::clamp<long long>(value, floor, kLongMax));
}

// Every setting that keeps a transfer safe must take; a library that refuses
// one would otherwise run the request without it.
CURLcode Configure(CURL* easy, const std::string& url, const WebRequestOptions& options) {
  CURLcode rc = CURLE_OK;
  // Keeps the first failure; later settings are still tried, but their success cannot hide it.
  auto set = [&rc](CURLcode result) {
    if (rc == CURLE_OK) rc = result;
  };
  set(curl_easy_setopt(easy, CURLOPT_URL, url.c_str()));
  set(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
  set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols));
  // A local is enough here, as libcurl copies the string options it is given.
  const std::string redirects = CurlTransfer::RedirectProtocols(url, options);
  set(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, redirects.c_str()));
  set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
  set(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, AtLeast(options.maxRedirects, 0)));
  set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
  set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, AtLeast(options.connectTimeout.count(), 1)));
  set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, AtLeast(options.totalTimeout.count(), 1)));
  set(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, AtLeast(options.lowSpeedLimit, 1)));
  set(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, AtLeast(options.lowSpeedTime.count(), 1)));
  // Refuses early when the server announces a length over the cap; the write
  // callback enforces the cap on bodies that announce nothing or lie.
  set(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes)));
  set(curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str()));
  return rc;
}

}  // namespace

// The header does not include curl's own, so its buffer size is a plain number; this stops the
// build if libcurl could write past the end.
static_assert(CURL_ERROR_SIZE <= 256, "the transfer's error buffer is smaller than libcurl writes");

CurlTransfer::~CurlTransfer() { Close(); }

namespace {

std::string Lowered(const char* text) {
  std::string lower(text != nullptr ? text : "");
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The URL's scheme and host in lower case, read by libcurl's own parser; empty
// scheme and the reason when it does not parse.
struct UrlParts {
  std::string scheme;
  std::string host;
  std::string problem;
};

UrlParts PartsOf(const std::string& url) {
  UrlParts parts;
  CURLU* parsed = curl_url();
  if (parsed == nullptr) {
    parts.problem = "out of memory while reading the URL";
    return parts;
  }
  // No default scheme is asked for, so "example.com/a" fails to parse and ends up as an invalid
  // URL. The flag lets a scheme libcurl does not know parse all the same, so that Refusal can name
  // it in its message.
  CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
  char* scheme = nullptr;
  char* host = nullptr;
  if (rc == CURLUE_OK) rc = curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
  if (rc == CURLUE_OK) {
    parts.scheme = Lowered(scheme);
    // A missing host is not a problem in itself: the scheme is kept and the host stays empty,
    // which IsLoopbackHost does not accept.
    if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) parts.host = Lowered(host);
  } else {
    parts.problem = curl_url_strerror(rc);
  }
  // Both pointers may still be null here; curl_free ignores null, so one clean-up serves success
  // and failure.
  curl_free(host);
  curl_free(scheme);
  curl_url_cleanup(parsed);
  return parts;
}

}  // namespace

bool CurlTransfer::IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 3;
}

std::string CurlTransfer::Refusal(const std::string& url, const WebRequestOptions& options, NetworkErrorType& type) {
  const UrlParts parts = PartsOf(url);
  if (parts.scheme.empty()) {
    type = NetworkErrorType::InvalidUrl;
    return fmt::format("Not a valid URL: {}.", parts.problem);
  }
  if (parts.scheme != "http" && parts.scheme != "https") {
    type = NetworkErrorType::RefusedScheme;
    return fmt::format("Refused the scheme \"{}\": only http and https are allowed.", parts.scheme);
  }
  if (options.secureOnly && parts.scheme == "http" && !IsLoopbackHost(parts.host)) {
    type = NetworkErrorType::RefusedScheme;
    return fmt::format("Refused plain http to \"{}\": this request goes over https only.", parts.host);
  }
  return {};
}

std::string CurlTransfer::RedirectProtocols(const std::string& url, const WebRequestOptions& options) {
  // secureOnly wins even for a loopback address fetched over http, so its redirects may lead to
  // https only.
  if (options.secureOnly || PartsOf(url).scheme == "https") return "https";
  return kAllowedProtocols;
}

// Closing first lets one object be opened again. After a refused setting the handle still exists,
// so IsOpen() does not tell success; the returned text does.
std::string CurlTransfer::Open(const std::string& url, const WebRequestOptions& options) {
  Close();
  _easy = curl_easy_init();
  if (_easy == nullptr) return "libcurl could not start the transfer.";
  _body.clear();
  _maxBodyBytes = options.maxBodyBytes;
  _bodyTooLarge = false;
  _errorBuffer.fill('\0');
  CURL* easy = Easy(_easy);
  CURLcode rc = Configure(easy, url, options);
  if (rc == CURLE_OK) rc = curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::WriteBody);
  if (rc == CURLE_OK) rc = curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  // Lets CurlMulti::NextFinished get from a finished easy handle back to this object. Like the
  // write and error pointers, it requires the object to stay at its address while the handle
  // lives.
  if (rc == CURLE_OK) rc = curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  if (rc == CURLE_OK) rc = curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _errorBuffer.data());
  if (rc != CURLE_OK) return fmt::format("libcurl refused a required setting: {}", curl_easy_strerror(rc));
  return {};
}

// May be called repeatedly. Only the handle goes; a body already received can still be taken. A
// handle that is in a multi handle has to be removed from it first, as CurlMulti::Remove does.
void CurlTransfer::Close() {
  if (_easy == nullptr) return;
  curl_easy_cleanup(Easy(_easy));
  _easy = nullptr;
}

std::size_t CurlTransfer::WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<CurlTransfer*>(user);
  const std::size_t bytes = size * count;
  std::string& body = transfer._body;
  // The body never outgrows the cap, so this subtraction cannot wrap, whereas adding the sizes
  // could overflow. With a cap of 100 and 90 bytes held, a chunk of 10 is taken and one of 11
  // aborts the transfer.
  if (bytes > transfer._maxBodyBytes - body.size()) {
    transfer._bodyTooLarge = true;
    return 0;  // anything but `bytes` makes libcurl abort the transfer
  }
  body.append(data, bytes);
  return bytes;
}

CurlTransfer::Result CurlTransfer::Finish(int curlResult) const {
  const auto result = static_cast<CURLcode>(curlResult);
  Result outcome;
  if (_easy != nullptr) curl_easy_getinfo(Easy(_easy), CURLINFO_RESPONSE_CODE, &outcome.responseCode);
  // The flag is tested first because an abort by WriteBody reaches here as a general write error,
  // which Classify would report as Other. An HTTP status such as 404 is no error at this level: it
  // shows only in responseCode.
  if (_bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    outcome.error = NetworkErrorType::BodyTooLarge;
    outcome.message = fmt::format("The response body is larger than the limit of {} bytes.", _maxBodyBytes);
  } else if (result != CURLE_OK) {
    outcome.error = Classify(result);
    outcome.message = Describe(result, _errorBuffer.data());
  }
  return outcome;
}

}  // namespace engine
