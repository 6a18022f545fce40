// The certificates TLS peers are verified against, read once per web client on
// a thread of its own. libcurl would otherwise read the system's bundle (some
// hundred certificates) inside the frame's Poll at every new TLS connection:
// about 22 ms of the main thread each time. Every connection then takes this
// one store; until it is read, a connection that needs it waits for it, and a
// store that could not be read fails the connection (never an unverified one).
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class CertificateStore {
 public:
  // Reads `bundle` (PEM certificates) and looks up `folder` (hashed names), either may be empty.
  CertificateStore(std::filesystem::path bundle, std::filesystem::path folder);
  ~CertificateStore();
  CertificateStore(const CertificateStore&) = delete;
  CertificateStore& operator=(const CertificateStore&) = delete;

  // Of the bundle and folder libcurl would read by default.
  static std::unique_ptr<CertificateStore> FromCurlDefaults();

  // Whether the reading is over (the store is there, or cannot be); never waits.
  bool Ready() const { return _ready.load(std::memory_order_acquire); }
  // The store (an X509_STORE*), waiting for the reading thread if it is not
  // done; null when nothing could be read. Thread-safe.
  void* Get();
  // Certificates in the store, 0 when none (waits as Get does).
  int Count();
  // Why the store is empty; empty text when it is not.
  std::string Problem();

  // Makes a libcurl easy handle (CURL*) verify against this store: libcurl
  // reads no bundle of its own and each connection takes the store. False when
  // libcurl refuses a setting (the transfer must then not run).
  bool ApplyTo(void* easy);

 private:
  void Read(const std::filesystem::path& bundle, const std::filesystem::path& folder);
  void Wait();

  // Written by the reader only, read only after it has been joined.
  void* _store = nullptr;  // X509_STORE*
  std::string _problem;
  std::atomic<bool> _ready{false};
  std::once_flag _joined;
  std::thread _reader;  // last: started once everything above is there
};

}  // namespace engine
