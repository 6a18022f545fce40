// A libcurl multi handle: runs many CurlTransfers side by side without
// blocking, advanced only by Perform(). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/net/http_transfer_set.h"

namespace engine {

class CertificateStore;
class CurlTransfer;

class CurlMulti : public HttpTransferSet {
 public:
  CurlMulti();
  ~CurlMulti() override;
  CurlMulti(const CurlMulti&) = delete;
  CurlMulti& operator=(const CurlMulti&) = delete;

  // False when libcurl could not create the set; nothing can then be added.
  std::unique_ptr<HttpTransfer> MakeTransfer() const override;
  std::string Refusal(const std::string& url, const WebRequestOptions& options,
                      WebRequest::NetworkErrorType& type) const override;

  bool IsReady() const override { return _multi != nullptr; }
  // Whether the certificates have been read (off the frame, at creation); until
  // then a transfer added would make its first TLS handshake wait for them.
  bool CertificatesReady() const override;

  // transfer must be open and must stay alive until Remove(). It verifies TLS
  // peers against this set's certificate store.
  bool Add(HttpTransfer& transfer) override;
  // Takes the transfer out and closes its handle; an unopened one is left alone.
  void Remove(HttpTransfer& transfer) override;

  // Moves every transfer as far as it can without waiting. Empty on success,
  // else libcurl's reason.
  std::string Perform() override;
  // The next transfer that has ended since the last call, with libcurl's result
  // code for it; nullptr when there is none.
  HttpTransfer* NextFinished(int& curlResult) override;

 private:
  void* _multi = nullptr;  // CURLM*
  std::unique_ptr<CertificateStore> _certificates;
};

}  // namespace engine
