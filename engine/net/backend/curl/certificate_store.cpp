/*
 * Loads CA certificates into one OpenSSL store on a background thread and shares it among
 * libcurl's TLS connections. The constructor starts the thread, which runs Read; Get, Count and
 * Problem first join it through Wait, so the plain members need no lock. ApplyTo registers
 * InstallStore on an easy handle, and that callback fetches the store with Get when a connection
 * is set up.
 */
#include "engine/net/backend/curl/certificate_store.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <utility>

namespace engine {

namespace {

X509_STORE* Store(void* store) { return static_cast<X509_STORE*>(store); }

// libcurl owns the returned string, so it is copied before the handle goes. An empty path means
// that there is no default or that it could not be asked for.
std::filesystem::path CurlDefault(CURLINFO what) {
  CURL* easy = curl_easy_init();
  if (easy == nullptr) return {};
  char* path = nullptr;
  std::filesystem::path found;
  if (curl_easy_getinfo(easy, what, &path) == CURLE_OK && path != nullptr) found = path;
  curl_easy_cleanup(easy);
  return found;
}

}  // namespace

CertificateStore::CertificateStore(std::filesystem::path bundle, std::filesystem::path folder)
    : _reader([this, bundle = std::move(bundle), folder = std::move(folder)] { Read(bundle, folder); }) {}

// The join comes first because the thread writes to this object. The free drops only this object's
// reference; a TLS context that took its own keeps the store alive.
CertificateStore::~CertificateStore() {
  Wait();
  if (_store != nullptr) X509_STORE_free(Store(_store));
}

std::unique_ptr<CertificateStore> CertificateStore::FromCurlDefaults() {
  return std::make_unique<CertificateStore>(CurlDefault(CURLINFO_CAINFO), CurlDefault(CURLINFO_CAPATH));
}

void CertificateStore::Read(const std::filesystem::path& bundle, const std::filesystem::path& folder) {
  // OpenSSL's first TLS context loads its configuration and algorithms; done
  // here, the first connection's handshake does not pay for it on the frame.
  SSL_CTX_free(SSL_CTX_new(TLS_client_method()));
  // Its destructor sets the flag on each return below, after _store or _problem has been written.
  struct MarkReady {
    std::atomic<bool>& ready;
    ~MarkReady() { ready.store(true, std::memory_order_release); }
  } markReady{_ready};
  X509_STORE* store = X509_STORE_new();
  if (store == nullptr) {
    _problem = "out of memory";
    return;
  }
  const bool fromBundle = !bundle.empty() && X509_STORE_load_file(store, bundle.c_str()) == 1;
  // A folder is looked up lazily, at verification, by the certificate's hashed name.
  std::error_code error;
  // The error_code overload reports failure without throwing; an exception leaving this thread
  // would end the program.
  const bool fromFolder = !folder.empty() && std::filesystem::is_directory(folder, error) &&
                          X509_STORE_load_path(store, folder.c_str()) == 1;
  if (!fromBundle && !fromFolder) {
    _problem = "no certificates could be read from '" + bundle.string() + "' or '" + folder.string() + "'";
    X509_STORE_free(store);
    return;
  }
  _store = store;
}

void CertificateStore::Wait() {
  // Concurrent callers block here until the one join is done.
  std::call_once(_joined, [this] {
    if (_reader.joinable()) _reader.join();
  });
}

void* CertificateStore::Get() {
  Wait();
  return _store;
}

int CertificateStore::Count() {
  X509_STORE* store = Store(Get());
  return store == nullptr ? 0 : sk_X509_OBJECT_num(X509_STORE_get0_objects(store));
}

std::string CertificateStore::Problem() {
  Wait();
  return _problem;
}

namespace {

// libcurl's CURLOPT_SSL_CTX_FUNCTION, once per new connection before its handshake.
CURLcode InstallStore(CURL*, void* sslContext, void* self) {
  X509_STORE* store = Store(static_cast<CertificateStore*>(self)->Get());
  // The extra reference is what the context will later free; without it, the first context to
  // close would take this object's own.
  if (store == nullptr || X509_STORE_up_ref(store) != 1) return CURLE_SSL_CACERT_BADFILE;
  // The context takes the reference and drops its own (empty) store.
  SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(sslContext), store);
  return CURLE_OK;
}

}  // namespace

// The handle keeps a bare pointer to this object, which must therefore outlive the handle's
// connections.
bool CertificateStore::ApplyTo(void* handle) {
  CURL* easy = static_cast<CURL*>(handle);
  return curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &InstallStore) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this) == CURLE_OK;
}

}  // namespace engine
