// The browser's fetches side by side: the browser runs them between frames,
// Perform() only applies the low-speed limit and NextFinished() hands back
// those that have ended. Main thread only (a page without threads has no other).
#pragma once

#include <string>
#include <vector>

#include "engine/net/http_transfer_set.h"

namespace engine {

class FetchTransfer;

class FetchMulti : public HttpTransferSet {
 public:
  std::unique_ptr<HttpTransfer> MakeTransfer() const override;
  std::string Refusal(const std::string& url, const WebRequestOptions& options,
                      WebRequest::NetworkErrorType& type) const override;

  bool IsReady() const override { return true; }
  // The browser verifies TLS with its own certificates: nothing to wait for.
  bool CertificatesReady() const override { return true; }
  bool Add(HttpTransfer& transfer) override;
  void Remove(HttpTransfer& transfer) override;
  std::string Perform() override;
  // The next transfer that has ended since the last call; nullptr when there
  // is none. The code is 0: the transfer keeps how it ended.
  HttpTransfer* NextFinished(int& result) override;

 private:
  std::vector<FetchTransfer*> _running;
};

}  // namespace engine
