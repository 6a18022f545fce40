// The running transfers of a WebClient: moves them on without waiting, once a
// frame, and reports each one that has ended. Each platform's backend folder
// supplies the set and its transfers through MakePlatform(). Main thread.
#pragma once

#include <memory>
#include <string>

#include "engine/net/http_transfer.h"

namespace engine {

class HttpTransferSet {
 public:
  virtual ~HttpTransferSet() = default;

  // A new transfer of the kind this set runs.
  virtual std::unique_ptr<HttpTransfer> MakeTransfer() const = 0;
  // Empty when the URL may be fetched; otherwise why not, with its error type.
  virtual std::string Refusal(const std::string& url, const WebRequestOptions& options,
                              WebRequest::NetworkErrorType& type) const = 0;

  // False when the set could not be created; nothing can then be added.
  virtual bool IsReady() const = 0;
  // Whether what TLS needs (the certificates) is at hand; until then a transfer
  // added would make its first handshake wait for it.
  virtual bool CertificatesReady() const = 0;
  // transfer (one of MakeTransfer's) must be open and must stay alive until Remove().
  virtual bool Add(HttpTransfer& transfer) = 0;
  // Takes the transfer out and closes it; an unopened one is left alone.
  virtual void Remove(HttpTransfer& transfer) = 0;
  // Moves every transfer as far as it can without waiting. Empty on success, else the reason.
  virtual std::string Perform() = 0;
  // The next transfer that has ended since the last call, with the code to
  // give its Finish(); nullptr when there is none.
  virtual HttpTransfer* NextFinished(int& code) = 0;

  // The platform's own set, empty.
  static std::unique_ptr<HttpTransferSet> MakePlatform();
};

}  // namespace engine
