#include "engine/net/backend/curl/web_library.h"

#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

// The functions below are the library's own: its checking macros would stand in their way.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <openssl/ssl.h>

#include "engine/core/log.h"

namespace engine {

namespace {

void* library = nullptr;
std::once_flag loading;

void Load() {
  std::call_once(loading, [] {
    library = ::dlopen(CHROMA_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* why = ::dlerror();
      Log::Warning(std::string("Web requests are off: cannot load ") + CHROMA_CURL_LIBRARY + " (" +
                   (why ? why : "no reason given") + ")");
    }
  });
}

// The real function of that name, looked up once for each forwarder (`Found`).
template <class Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(WebLibrary::Function(name));
}

}  // namespace

void* WebLibrary::Function(const char* name) {
  Load();
  // The handle's own symbols and its dependencies' (libssl): never this program's stand-ins.
  return library != nullptr ? ::dlsym(library, name) : nullptr;
}

bool WebLibrary::Loaded() { return library != nullptr; }

std::string WebLibrary::FileName() { return CHROMA_CURL_LIBRARY; }

}  // namespace engine

// The stand-ins have libcurl's own signatures, whose last named parameter before
// the values is an enumeration. Every value of those fits an int, which is what
// the call passes; clang's check of va_start on 32-bit ARM counts the type as
// promoted anyway.
static_assert(sizeof(CURLoption) == sizeof(int) && sizeof(CURLINFO) == sizeof(int));
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// Each stand-in finds its real function on its first call and then only forwards.
#define CHROMA_REAL(name) static const auto real = engine::Real<decltype(&name)>(#name)

extern "C" {

CURLcode curl_global_init(long flags) {
  CHROMA_REAL(curl_global_init);
  return real ? real(flags) : CURLE_FAILED_INIT;
}

curl_version_info_data* curl_version_info(CURLversion version) {
  CHROMA_REAL(curl_version_info);
  return real ? real(version) : nullptr;
}

CURL* curl_easy_init() {
  CHROMA_REAL(curl_easy_init);
  return real ? real() : nullptr;
}

// The option's number tells the type of its value, as libcurl reads it.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
  CHROMA_REAL(curl_easy_setopt);
  if (!real) return CURLE_FAILED_INIT;
  va_list values;
  va_start(values, option);
  CURLcode result;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    result = real(handle, option, va_arg(values, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    result = real(handle, option, va_arg(values, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    result = real(handle, option, va_arg(values, void (*)()));
  } else if (option < CURLOPTTYPE_BLOB) {
    result = real(handle, option, va_arg(values, curl_off_t));
  } else {
    result = real(handle, option, va_arg(values, void*));
  }
  va_end(values);
  return result;
}

// Every kind of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
  CHROMA_REAL(curl_easy_getinfo);
  if (!real) return CURLE_FAILED_INIT;
  va_list values;
  va_start(values, info);
  void* into = va_arg(values, void*);
  va_end(values);
  return real(handle, info, into);
}

void curl_easy_cleanup(CURL* handle) {
  CHROMA_REAL(curl_easy_cleanup);
  if (real) real(handle);
}

const char* curl_easy_strerror(CURLcode code) {
  CHROMA_REAL(curl_easy_strerror);
  return real ? real(code) : "libcurl could not be loaded";
}

void curl_free(void* memory) {
  CHROMA_REAL(curl_free);
  if (real) real(memory);
}

CURLM* curl_multi_init() {
  CHROMA_REAL(curl_multi_init);
  return real ? real() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
  CHROMA_REAL(curl_multi_add_handle);
  return real ? real(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
  CHROMA_REAL(curl_multi_remove_handle);
  return real ? real(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  CHROMA_REAL(curl_multi_perform);
  return real ? real(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
  CHROMA_REAL(curl_multi_cleanup);
  return real ? real(multi) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
  CHROMA_REAL(curl_multi_info_read);
  return real ? real(multi, queued) : nullptr;
}

const char* curl_multi_strerror(CURLMcode code) {
  CHROMA_REAL(curl_multi_strerror);
  return real ? real(code) : "libcurl could not be loaded";
}

CURLU* curl_url() {
  CHROMA_REAL(curl_url);
  return real ? real() : nullptr;
}

void curl_url_cleanup(CURLU* url) {
  CHROMA_REAL(curl_url_cleanup);
  if (real) real(url);
}

CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** text, unsigned int flags) {
  CHROMA_REAL(curl_url_get);
  return real ? real(url, part, text, flags) : CURLUE_BAD_HANDLE;
}

CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* text, unsigned int flags) {
  CHROMA_REAL(curl_url_set);
  return real ? real(url, part, text, flags) : CURLUE_BAD_HANDLE;
}

const char* curl_url_strerror(CURLUcode code) {
  CHROMA_REAL(curl_url_strerror);
  return real ? real(code) : "libcurl could not be loaded";
}

// OpenSSL's TLS library comes with libcurl.
const SSL_METHOD* TLS_client_method() {
  CHROMA_REAL(TLS_client_method);
  return real ? real() : nullptr;
}

SSL_CTX* SSL_CTX_new(const SSL_METHOD* method) {
  CHROMA_REAL(SSL_CTX_new);
  return real ? real(method) : nullptr;
}

void SSL_CTX_free(SSL_CTX* context) {
  CHROMA_REAL(SSL_CTX_free);
  if (real) real(context);
}

void SSL_CTX_set_cert_store(SSL_CTX* context, X509_STORE* store) {
  CHROMA_REAL(SSL_CTX_set_cert_store);
  if (real) real(context, store);
}

}  // extern "C"
