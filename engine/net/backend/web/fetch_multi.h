// The browser's fetches side by side: the browser runs them between frames,
// Perform() only applies the low-speed limit and NextFinished() hands back
// those that have ended. Main thread only (a page without threads has no other).
#pragma once

#include <string>
#include <vector>

namespace engine {

class FetchTransfer;

class FetchMulti {
 public:
  bool IsReady() const { return true; }
  // The browser verifies TLS with its own certificates: nothing to wait for.
  bool CertificatesReady() const { return true; }
  bool Add(FetchTransfer& transfer);
  void Remove(FetchTransfer& transfer);
  std::string Perform();
  // The next transfer that has ended since the last call; nullptr when there
  // is none. The code is 0: the transfer keeps how it ended.
  FetchTransfer* NextFinished(int& result);

 private:
  std::vector<FetchTransfer*> _running;
};

}  // namespace engine
