// One web transfer as WebClient drives it: opened on a URL, run by the
// platform's HttpTransferSet, read once it has ended. Each platform's backend
// folder supplies the kind (libcurl on the desktop, the browser's fetch in a
// page). Main thread.
#pragma once

#include <string>

#include "engine/net/web_request.h"
#include "engine/net/web_request_options.h"

namespace engine {

class HttpTransfer {
 public:
  // How a transfer ended, in the engine's terms; error None means success.
  struct Result {
    WebRequest::NetworkErrorType error = WebRequest::NetworkErrorType::None;
    std::string message;
    long responseCode = 0;
  };

  virtual ~HttpTransfer() = default;

  // Starts over on `url`, dropping any earlier body. Empty on success, else the reason.
  virtual std::string Open(const std::string& url, const WebRequestOptions& options) = 0;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  // Reads the finished transfer, given the code its set reported for it.
  virtual Result Finish(int code) const = 0;
  // What arrived so far; the transfer holds it, so that a request never shows
  // a body before it is known to be whole.
  virtual std::string TakeBody() = 0;
};

}  // namespace engine
