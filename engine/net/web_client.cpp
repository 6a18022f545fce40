// Queues and completions of WebClient; the transfers themselves run on the
// platform's HttpTransferSet (libcurl, or the browser's fetch in a WebAssembly build). All of it runs on the main
// thread: the backend is only entered from Get() (the URL check), Poll() and Cancel().
#include "engine/net/web_client.h"

#include <fmt/core.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/net/http_transfer_set.h"
#include "engine/net/picture_decoder.h"
#include "engine/net/placeholder_host.h"

namespace engine {

using NetworkErrorType = WebRequest::NetworkErrorType;

namespace {

// A handle that yields no object counts as gone, so a completion passed with such a handle is not
// called.
bool OwnerGone(const Handle<Object>& owner) {
  const Object* object = owner.Get();
  return object == nullptr || object->IsBeingDestroyed();
}

}  // namespace

// Owned by one list at a time. Moving the pointer from list to list is what advances a request,
// while the WebRequest inside is shared with the caller and outlives the transfer.
struct WebClient::Transfer {
  std::uint64_t id = 0;
  std::shared_ptr<WebRequest> request;
  WebRequestOptions options;
  Handle<Object> owner;
  Completion onDone;
  std::unique_ptr<HttpTransfer> curl;
  long responseCode = 0;  // kept while the picture is decoded
};

WebClient::WebClient() : WebClient(HttpTransferSet::MakePlatform()) {}

WebClient::WebClient(std::unique_ptr<HttpTransferSet> transfers)
    : _multi(std::move(transfers)), _decoder(std::make_unique<PictureDecoder>()) {}

// Runs while _multi still exists, which Detach needs to take the transfers out of the set.
WebClient::~WebClient() { CancelAll(); }

std::shared_ptr<WebRequest> WebClient::Get(std::string url, WebRequestOptions options) {
  return Get(std::move(url), std::move(options), Handle<Object>(), {});
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, Handle<Object> owner, Completion onDone) {
  return Get(std::move(url), WebRequestOptions{}, owner, std::move(onDone));
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, WebRequestOptions options, Handle<Object> owner,
                                           Completion onDone) {
  auto transfer = std::make_unique<Transfer>();
  transfer->curl = _multi->MakeTransfer();
  transfer->id = _nextId++;
  transfer->request = std::make_shared<WebRequest>(std::move(url));
  transfer->options = std::move(options);
  transfer->owner = owner;
  transfer->onDone = std::move(onDone);
  // Copied before the transfer is moved into a list, so there is still something to return.
  std::shared_ptr<WebRequest> request = transfer->request;

  NetworkErrorType refusedAs = NetworkErrorType::None;
  std::string refusal = _multi->Refusal(request->Url(), transfer->options, refusedAs);
  if (refusal.empty() && PlaceholderHost::InUrl(request->Url())) {
    // Not even looked up: the name only stands in for a server nobody has set.
    refusedAs = NetworkErrorType::Other;
    refusal = fmt::format("{} is a placeholder host: no server is configured", PlaceholderHost::HostOf(request->Url()));
  }
  if (!refusal.empty()) {
    request->Fail(refusedAs, std::move(refusal));
    // Failing here but queuing as finished keeps the completion out of Get: the caller has its
    // request back before onDone runs. ActiveCount does not include such a request.
    _finished.push_back(std::move(transfer));
  } else {
    _pending.push_back(std::move(transfer));
  }
  return request;
}

// The order lets a request go through several stages in one call: one started here can be
// collected and delivered in the same poll if its transfer ends at once. Delivery comes last and
// runs even with nothing active, since refused requests wait only for that.
void WebClient::Poll() {
  StartPending();
  if (!_running.empty()) {
    const std::string problem = _multi->Perform();
    // A problem is only logged; transfers that did finish are still collected below.
    if (!problem.empty()) Log::Error(fmt::format("Web transfers stopped: {}", problem));
    CollectFinished();
  }
  if (!_decoding.empty()) CollectDecoded();
  DeliverCompletions();
}

void WebClient::StartPending() {
  // The certificates are read in the first few tens of milliseconds; requests
  // wait for them queued rather than in a handshake inside the frame.
  if (!_multi->CertificatesReady()) return;
  TransferList starting = std::move(_pending);
  _pending.clear();
  for (auto& transfer : starting) {
    if (Start(*transfer)) {
      _running.push_back(std::move(transfer));
    } else {
      _finished.push_back(std::move(transfer));
    }
  }
}

// The request is marked running only after both opening and adding have worked. On failure it is
// already done with a network error, and StartPending passes it on for delivery in the same poll.
bool WebClient::Start(Transfer& transfer) {
  WebRequest& request = *transfer.request;
  std::string problem = _multi->IsReady() ? transfer.curl->Open(request.Url(), transfer.options)
                                          : "libcurl could not start the transfer.";
  if (problem.empty() && !_multi->Add(*transfer.curl)) problem = "libcurl could not start the transfer.";
  if (!problem.empty()) {
    request.Fail(NetworkErrorType::Other, std::move(problem));
    return false;
  }
  request.MarkRunning();
  return true;
}

void WebClient::CollectFinished() {
  int result = 0;
  while (HttpTransfer* curl = _multi->NextFinished(result)) {
    auto it = std::find_if(_running.begin(), _running.end(), [curl](const auto& t) { return t->curl.get() == curl; });
    // A finished handle with no running entry is skipped, and the loop goes on to the next one.
    if (it == _running.end()) continue;
    std::unique_ptr<Transfer> done = std::move(*it);
    _running.erase(it);
    if (Finish(*done, result)) {
      _decoding.push_back(std::move(done));
    } else {
      _finished.push_back(std::move(done));
    }
  }
}

// Reads the result first, then detaches before branching, so that failed, decoding and completed
// transfers have all left the set.
bool WebClient::Finish(Transfer& transfer, int curlResult) {
  HttpTransfer::Result result = transfer.curl->Finish(curlResult);
  WebRequest& request = *transfer.request;
  Detach(transfer);
  if (result.error != NetworkErrorType::None) {
    request.Fail(result.error, std::move(result.message), result.responseCode);
    return false;
  }
  if (transfer.options.pictureMaxPixels > 0 && result.responseCode == 200) {
    // Done only once decoded: the frame never waits for the pixels.
    _decoder->Submit(transfer.id, transfer.curl->TakeBody(), transfer.options.pictureMaxPixels);
    transfer.responseCode = result.responseCode;
    return true;
  }
  // Another status still counts as a received response. With a picture limit set, a 404 leaves the
  // picture error "status 404", keeps its body and makes IsHttpError true, without a network
  // error.
  if (transfer.options.pictureMaxPixels > 0) request.SetPictureError(fmt::format("status {}", result.responseCode));
  request.Body() = transfer.curl->TakeBody();
  request.Succeed(result.responseCode);
  return false;
}

void WebClient::CollectDecoded() {
  for (PictureDecoder::Decoded& decoded : _decoder->TakeFinished()) {
    // Matched by id, since a cancelled transfer is destroyed while its decode may go on. Ids count
    // up from 1 for each Get, so a late result does not match a newer request.
    auto it =
        std::find_if(_decoding.begin(), _decoding.end(), [&decoded](const auto& t) { return t->id == decoded.id; });
    if (it == _decoding.end()) continue;  // cancelled meanwhile
    std::unique_ptr<Transfer> done = std::move(*it);
    _decoding.erase(it);
    WebRequest& request = *done->request;
    request.Body() = std::move(decoded.encoded);
    if (decoded.picture) {
      request.SetPicture(std::move(decoded.picture).Value());
    } else {
      // A picture that cannot be decoded does not fail the request: it still succeeds with its
      // response code and the encoded bytes as body, and only the picture error tells.
      request.SetPictureError(decoded.picture.Error());
    }
    request.Succeed(done->responseCode);
    _finished.push_back(std::move(done));
  }
}

void WebClient::DeliverCompletions() {
  // Completions may call Get, and a refused URL is appended to _finished. Iterating over a
  // separate list keeps that from invalidating the loop and leaves the new entry for the next
  // poll.
  TransferList delivering = std::move(_finished);
  _finished.clear();
  for (auto& transfer : delivering) {
    // Tested right before each call, so a completion that destroys the owner of a later one also
    // stops that later one.
    if (!transfer->onDone || OwnerGone(transfer->owner)) continue;
    // One failing completion must not swallow the others of this frame.
    try {
      transfer->onDone(*transfer->request);
    } catch (const std::exception& error) {
      Log::Exception(error.what(), "WebClient.Poll (web request completion)");
    } catch (...) {
      Log::Exception("unknown exception", "WebClient.Poll (web request completion)");
    }
  }
}

// Finds the request by its address in the lists of unfinished work. _finished is not searched, so
// a request already done keeps its outcome and its completion still runs.
void WebClient::Cancel(const WebRequest& request) {
  for (TransferList* list : {&_pending, &_running, &_decoding}) {
    auto it =
        std::find_if(list->begin(), list->end(), [&request](const auto& t) { return t->request.get() == &request; });
    if (it == list->end()) continue;
    // Detached before the erase below destroys the transfer, so the set is not left holding a
    // destroyed handle.
    Detach(**it);
    (*it)->request->Fail(NetworkErrorType::Cancelled, "The request was cancelled.");
    list->erase(it);
    return;
  }
}

// Also reached for transfers outside the set: pending ones were not added yet, and decoding ones
// were already removed in Finish. Remove therefore has to accept both.
void WebClient::Detach(Transfer& transfer) { _multi->Remove(*transfer.curl); }

void WebClient::CancelAll() {
  for (TransferList* list : {&_pending, &_running, &_decoding}) {
    for (auto& transfer : *list) {
      Detach(*transfer);
      transfer->request->Fail(NetworkErrorType::Cancelled,
                              "The request was cancelled because the web client shut down.");
    }
    list->clear();
  }
  // These requests are already done and keep their results; only their uncalled completions are
  // dropped.
  _finished.clear();
}

}  // namespace engine
