#include "engine/net/backend/curl/curl_multi.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/log.h"
#include "engine/net/backend/curl/certificate_store.h"
#include "engine/net/backend/curl/curl_transfer.h"

namespace engine {

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// libcurl's global set-up is not safe to race and is meant to run once per
// process; it is never undone, as other clients may still be alive.
void InitialiseCurlOnce() {
  static std::once_flag once;
  // A client built later skips the block; one built at the same moment on another thread waits
  // until it has ended.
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

}  // namespace

CurlMulti::CurlMulti() {
  InitialiseCurlOnce();
  // Read now, off the frame: the first TLS connection finds it ready.
  _certificates = CertificateStore::FromCurlDefaults();
  _multi = curl_multi_init();
  if (_multi == nullptr) Log::Error("libcurl could not create a transfer set; web requests will fail.");
}

CurlMulti::~CurlMulti() {
  if (_multi != nullptr) curl_multi_cleanup(Multi(_multi));
}

std::unique_ptr<HttpTransfer> CurlMulti::MakeTransfer() const { return std::make_unique<CurlTransfer>(); }

std::string CurlMulti::Refusal(const std::string& url, const WebRequestOptions& options,
                               WebRequest::NetworkErrorType& type) const {
  return CurlTransfer::Refusal(url, options, type);
}

bool CurlMulti::CertificatesReady() const { return _certificates->Ready(); }

bool CurlMulti::Add(HttpTransfer& added) {
  // Only this set's own transfers (MakeTransfer) come here.
  auto& transfer = static_cast<CurlTransfer&>(added);
  if (_multi == nullptr || !transfer.IsOpen()) return false;
  CURL* easy = static_cast<CURL*>(transfer.Native());
  // Verification stays on; only where the certificates come from changes.
  return _certificates->ApplyTo(easy) && curl_multi_add_handle(Multi(_multi), easy) == CURLM_OK;
}

void CurlMulti::Remove(HttpTransfer& removed) {
  auto& transfer = static_cast<CurlTransfer&>(removed);
  if (!transfer.IsOpen()) return;
  if (_multi != nullptr) curl_multi_remove_handle(Multi(_multi), static_cast<CURL*>(transfer.Native()));
  transfer.Close();
}

std::string CurlMulti::Perform() {
  if (_multi == nullptr) return "libcurl has no transfer set.";
  int stillRunning = 0;
  const CURLMcode rc = curl_multi_perform(Multi(_multi), &stillRunning);
  return rc == CURLM_OK ? std::string() : std::string(curl_multi_strerror(rc));
}

HttpTransfer* CurlMulti::NextFinished(int& curlResult) {
  if (_multi == nullptr) return nullptr;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CurlTransfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    // The message points into the handle: read the result before it goes.
    curlResult = static_cast<int>(message->data.result);
    if (transfer != nullptr) return transfer;
  }
  return nullptr;
}

}  // namespace engine
