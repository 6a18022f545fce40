// The engine's web stack: GET requests run side by side on one libcurl multi
// handle and advance only inside Poll(), which the engine loop calls once per
// frame on the main thread. Nothing here blocks a frame or starts a thread of
// its own (libcurl's threaded resolver does the name lookups).
//
// Every transfer is http or https only (redirects included, and never from
// https to http), verifies TLS peers and host names against certificates read
// once off the frame, and is bounded in time and body size by its
// WebRequestOptions. A picture request's PNG is checked and decoded on the
// web stack's decoding thread before the request is done.
#pragma once

#include <cstddef>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/net/web_request.h"
#include "engine/net/web_request_options.h"

namespace engine {

class HttpTransferSet;
class PictureDecoder;

class WebClient {
 public:
  // Runs inside Poll() on the main thread, once, after the request is done,
  // and only while its owner (the component that asked) is still there: a
  // completion whose owner was destroyed meanwhile is dropped, never called.
  // It may start or cancel requests but must not destroy the client running it.
  using Completion = std::function<void(const WebRequest&)>;

  // On the platform's own transfers (HttpTransferSet::MakePlatform).
  WebClient();
  // On the transfers handed in: a port's own, or a test's.
  explicit WebClient(std::unique_ptr<HttpTransferSet> transfers);
  // Cancels whatever is still pending or running: those requests end as
  // Cancelled network errors and their completions are not called.
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Queues a GET of url; the transfer starts at the next Poll(). A URL that
  // does not parse, whose scheme is not http or https, or whose host is a
  // placeholder (PlaceholderHost), is refused here:
  // the request comes back already done with a network error, nothing is
  // sent, and onDone still runs at the next Poll().
  std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
  std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options, Handle<Object> owner,
                                  Completion onDone);
  std::shared_ptr<WebRequest> Get(std::string url, Handle<Object> owner, Completion onDone);

  // Once per frame: starts queued requests, lets libcurl move every transfer
  // as far as it can without waiting, then completes the finished ones and
  // calls their completions. A completion may call Get() or Cancel(); a new
  // request starts at the following Poll().
  void Poll();

  // Stops a request that is not done yet; it ends as a Cancelled network error
  // and its completion is not called. Does nothing to a finished request.
  void Cancel(const WebRequest& request);

  // Requests queued or running, i.e. not done yet.
  std::size_t ActiveCount() const { return _pending.size() + _running.size() + _decoding.size(); }

 private:
  struct Transfer;  // a request with its libcurl handle (defined in the source)
  using TransferList = std::vector<std::unique_ptr<Transfer>>;

  void StartPending();
  bool Start(Transfer& transfer);
  void CollectFinished();
  // True when the transfer goes on to the decoding thread rather than being done.
  bool Finish(Transfer& transfer, int curlResult);
  void CollectDecoded();
  void DeliverCompletions();
  void Detach(Transfer& transfer);
  void CancelAll();

  std::unique_ptr<HttpTransferSet> _multi;
  TransferList _pending;
  TransferList _running;
  TransferList _decoding;  // received, its picture on the decoding thread
  TransferList _finished;  // done, completion not yet called
  std::uint64_t _nextId = 1;
  // Declared last: destroyed (and joined) first, while the lists are still there.
  std::unique_ptr<PictureDecoder> _decoder;
};

}  // namespace engine
