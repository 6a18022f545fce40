// libcurl multi-interface driver behind WebClient. All of it runs on the main
// thread: libcurl is only entered from Get() (setup), Poll() and Cancel().
#include "engine/net/web_client.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <mutex>
#include <utility>

#include "engine/core/log.h"

namespace engine {

using NetworkErrorType = WebRequest::NetworkErrorType;

namespace {

bool OwnerGone(const Handle<Object>& owner) {
  const Object* object = owner.Get();
  return object == nullptr || object->IsBeingDestroyed();
}

}  // namespace

struct WebClient::Transfer {
  std::shared_ptr<WebRequest> request;
  WebRequestOptions options;
  Handle<Object> owner;
  Completion onDone;
  CURL* easy = nullptr;
  bool bodyTooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
  }
};

namespace {

constexpr const char* kAllowedProtocols = "http,https";

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// libcurl's global set-up is not safe to race and is meant to run once per
// process; it is never undone, as other clients may still be alive.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      Log::Error("libcurl could not be initialised; web requests will fail.");
    }
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (info == nullptr || (info->features & CURL_VERSION_ASYNCHDNS) == 0) {
      Log::Warning(
          "libcurl has no threaded resolver: looking up a host name will hold up "
          "the frame in which a request starts.");
    }
  });
}

// The scheme decides whether we talk to the host at all, so it is checked
// with libcurl's own parser, the one the transfer will use.
std::string Refusal(const std::string& url, NetworkErrorType& type) {
  CURLU* parsed = curl_url();
  if (parsed == nullptr) {
    type = NetworkErrorType::Other;
    return "Out of memory while reading the URL.";
  }
  std::string refusal;
  CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
  char* scheme = nullptr;
  if (rc == CURLUE_OK) rc = curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
  if (rc != CURLUE_OK) {
    type = NetworkErrorType::InvalidUrl;
    refusal = fmt::format("Not a valid URL: {}.", curl_url_strerror(rc));
  } else {
    std::string lower(scheme);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower != "http" && lower != "https") {
      type = NetworkErrorType::RefusedScheme;
      refusal = fmt::format("Refused the scheme \"{}\": only http and https are allowed.", lower);
    }
  }
  curl_free(scheme);
  curl_url_cleanup(parsed);
  return refusal;
}

NetworkErrorType Classify(CURLcode result) {
  switch (result) {
    case CURLE_URL_MALFORMAT: return NetworkErrorType::InvalidUrl;
    case CURLE_UNSUPPORTED_PROTOCOL: return NetworkErrorType::RefusedScheme;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return NetworkErrorType::CouldNotResolve;
    case CURLE_COULDNT_CONNECT: return NetworkErrorType::CouldNotConnect;
    case CURLE_OPERATION_TIMEDOUT: return NetworkErrorType::TimedOut;
    case CURLE_FILESIZE_EXCEEDED: return NetworkErrorType::BodyTooLarge;
    case CURLE_TOO_MANY_REDIRECTS: return NetworkErrorType::TooManyRedirects;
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
    case CURLE_USE_SSL_FAILED: return NetworkErrorType::Tls;
    default: return NetworkErrorType::Other;
  }
}

std::string Describe(CURLcode result, const char* errorBuffer) {
  std::string detail = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(result);
  if (result == CURLE_UNSUPPORTED_PROTOCOL) {
    return fmt::format("Refused a redirect to a scheme other than http or https ({}).", detail);
  }
  return detail;
}

// libcurl reads 0 as "no limit" for every time and speed limit and -1 as
// "follow redirects forever"; a request must always end, so such values are
// raised to the tightest real limit instead.
long AtLeast(long long value, long floor) {
  constexpr long long kLongMax = std::numeric_limits<long>::max();
  return static_cast<long>(std::clamp<long long>(value, floor, kLongMax));
}

// Every setting that keeps a transfer safe must take; a library that refuses
// one would otherwise run the request without it.
CURLcode Configure(CURL* easy, const std::string& url, const WebRequestOptions& options) {
  CURLcode rc = CURLE_OK;
  auto set = [&rc](CURLcode result) {
    if (rc == CURLE_OK) rc = result;
  };
  set(curl_easy_setopt(easy, CURLOPT_URL, url.c_str()));
  set(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
  set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols));
  set(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols));
  set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
  set(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, AtLeast(options.maxRedirects, 0)));
  set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
  set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                       AtLeast(options.connectTimeout.count(), 1)));
  set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, AtLeast(options.totalTimeout.count(), 1)));
  set(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, AtLeast(options.lowSpeedLimit, 1)));
  set(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, AtLeast(options.lowSpeedTime.count(), 1)));
  // Refuses early when the server announces a length over the cap; the write
  // callback enforces the cap on bodies that announce nothing or lie.
  set(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                       static_cast<curl_off_t>(options.maxBodyBytes)));
  set(curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str()));
  return rc;
}

}  // namespace

WebClient::WebClient() {
  InitialiseCurlOnce();
  multi_ = curl_multi_init();
  if (multi_ == nullptr)
    Log::Error("libcurl could not create a transfer set; web requests will fail.");
}

WebClient::~WebClient() {
  CancelAll();
  if (multi_ != nullptr) curl_multi_cleanup(Multi(multi_));
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, WebRequestOptions options) {
  return Get(std::move(url), std::move(options), Handle<Object>(), {});
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, Handle<Object> owner, Completion onDone) {
  return Get(std::move(url), WebRequestOptions{}, owner, std::move(onDone));
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, WebRequestOptions options, Handle<Object> owner,
                                           Completion onDone) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::make_shared<WebRequest>(std::move(url));
  transfer->options = std::move(options);
  transfer->owner = owner;
  transfer->onDone = std::move(onDone);
  std::shared_ptr<WebRequest> request = transfer->request;

  NetworkErrorType refusedAs = NetworkErrorType::None;
  std::string refusal = Refusal(request->Url(), refusedAs);
  if (!refusal.empty()) {
    request->Fail(refusedAs, std::move(refusal));
    finished_.push_back(std::move(transfer));
  } else {
    pending_.push_back(std::move(transfer));
  }
  return request;
}

void WebClient::Poll() {
  StartPending();
  if (!running_.empty()) {
    int stillRunning = 0;
    CURLMcode rc = curl_multi_perform(Multi(multi_), &stillRunning);
    if (rc != CURLM_OK) {
      Log::Error(fmt::format("Web transfers stopped: {}", curl_multi_strerror(rc)));
    }
    CollectFinished();
  }
  DeliverCompletions();
}

void WebClient::StartPending() {
  TransferList starting = std::move(pending_);
  pending_.clear();
  for (auto& transfer : starting) {
    if (Start(*transfer)) {
      running_.push_back(std::move(transfer));
    } else {
      finished_.push_back(std::move(transfer));
    }
  }
}

bool WebClient::Start(Transfer& transfer) {
  WebRequest& request = *transfer.request;
  if (multi_ == nullptr || (transfer.easy = curl_easy_init()) == nullptr) {
    request.Fail(NetworkErrorType::Other, "libcurl could not start the transfer.");
    return false;
  }
  CURLcode rc = Configure(transfer.easy, request.Url(), transfer.options);
  if (rc == CURLE_OK)
    rc = curl_easy_setopt(transfer.easy, CURLOPT_WRITEFUNCTION, &WebClient::WriteBody);
  if (rc == CURLE_OK) rc = curl_easy_setopt(transfer.easy, CURLOPT_WRITEDATA, &transfer);
  if (rc == CURLE_OK) rc = curl_easy_setopt(transfer.easy, CURLOPT_PRIVATE, &transfer);
  if (rc == CURLE_OK)
    rc = curl_easy_setopt(transfer.easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
  if (rc != CURLE_OK) {
    request.Fail(NetworkErrorType::Other,
                 fmt::format("libcurl refused a required setting: {}", curl_easy_strerror(rc)));
    return false;
  }
  if (curl_multi_add_handle(Multi(multi_), transfer.easy) != CURLM_OK) {
    request.Fail(NetworkErrorType::Other, "libcurl could not start the transfer.");
    return false;
  }
  request.MarkRunning();
  return true;
}

std::size_t WebClient::WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  std::string& body = transfer.request->Body();
  if (bytes > transfer.options.maxBodyBytes - body.size()) {
    transfer.bodyTooLarge = true;
    return 0;  // anything but `bytes` makes libcurl abort the transfer
  }
  body.append(data, bytes);
  return bytes;
}

void WebClient::CollectFinished() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    // The message points into the handle: read the result before it goes.
    const CURLcode result = message->data.result;
    auto it = std::find_if(running_.begin(), running_.end(),
                           [transfer](const auto& t) { return t.get() == transfer; });
    if (it == running_.end()) continue;
    std::unique_ptr<Transfer> done = std::move(*it);
    running_.erase(it);
    Finish(*done, result);
    finished_.push_back(std::move(done));
  }
}

void WebClient::Finish(Transfer& transfer, int curlResult) {
  const auto result = static_cast<CURLcode>(curlResult);
  long code = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
  WebRequest& request = *transfer.request;
  if (transfer.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    request.Fail(NetworkErrorType::BodyTooLarge,
                 fmt::format("The response body is larger than the limit of {} bytes.",
                             transfer.options.maxBodyBytes),
                 code);
  } else if (result != CURLE_OK) {
    request.Fail(Classify(result), Describe(result, transfer.errorBuffer), code);
  } else {
    request.Succeed(code);
  }
  Detach(transfer);
}

void WebClient::DeliverCompletions() {
  TransferList delivering = std::move(finished_);
  finished_.clear();
  for (auto& transfer : delivering) {
    if (!transfer->onDone || OwnerGone(transfer->owner)) continue;
    // One failing completion must not swallow the others of this frame.
    try {
      transfer->onDone(*transfer->request);
    } catch (const std::exception& error) {
      Log::Exception(error.what(), "WebClient.Poll (web request completion)");
    } catch (...) {
      Log::Exception("unknown exception", "WebClient.Poll (web request completion)");
    }
  }
}

void WebClient::Cancel(const WebRequest& request) {
  for (TransferList* list : {&pending_, &running_}) {
    auto it = std::find_if(list->begin(), list->end(),
                           [&request](const auto& t) { return t->request.get() == &request; });
    if (it == list->end()) continue;
    Detach(**it);
    (*it)->request->Fail(NetworkErrorType::Cancelled, "The request was cancelled.");
    list->erase(it);
    return;
  }
}

void WebClient::Detach(Transfer& transfer) {
  if (transfer.easy == nullptr) return;
  curl_multi_remove_handle(Multi(multi_), transfer.easy);
  curl_easy_cleanup(transfer.easy);
  transfer.easy = nullptr;
}

void WebClient::CancelAll() {
  for (TransferList* list : {&pending_, &running_}) {
    for (auto& transfer : *list) {
      Detach(*transfer);
      transfer->request->Fail(NetworkErrorType::Cancelled,
                              "The request was cancelled because the web client shut down.");
    }
    list->clear();
  }
  finished_.clear();
}

}  // namespace engine
