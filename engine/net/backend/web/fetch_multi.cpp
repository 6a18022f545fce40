/*
 * Keeps the running fetches as a list of non-owning pointers: Add() puts one in, Perform() may end
 * slow ones, and NextFinished() or Remove() takes one out.
 */
#include "engine/net/backend/web/fetch_multi.h"

#include <algorithm>
#include <chrono>

#include "engine/net/backend/web/fetch_transfer.h"

namespace engine {

std::unique_ptr<HttpTransfer> FetchMulti::MakeTransfer() const { return std::make_unique<FetchTransfer>(); }

std::string FetchMulti::Refusal(const std::string& url, const WebRequestOptions& options,
                                WebRequest::NetworkErrorType& type) const {
  return FetchTransfer::Refusal(url, options, type);
}

bool FetchMulti::Add(HttpTransfer& added) {
  // Only this set's own transfers (MakeTransfer) come here.
  auto& transfer = static_cast<FetchTransfer&>(added);
  // A transfer cut off by a limit before it gets here has no open fetch but is finished; it is
  // taken in so that NextFinished() still reports it. One that never started is refused.
  if (!transfer.IsOpen() && !transfer.Finished()) return false;
  _running.push_back(&transfer);
  return true;
}

void FetchMulti::Remove(HttpTransfer& removed) {
  auto& transfer = static_cast<FetchTransfer&>(removed);
  std::erase(_running, &transfer);
  transfer.Close();
}

std::string FetchMulti::Perform() {
  const auto now = std::chrono::steady_clock::now();
  for (FetchTransfer* transfer : _running) transfer->CheckSpeed(now);
  return {};
}

HttpTransfer* FetchMulti::NextFinished(int& result) {
  auto found = std::find_if(_running.begin(), _running.end(), [](FetchTransfer* t) { return t->Finished(); });
  if (found == _running.end()) return nullptr;
  FetchTransfer* transfer = *found;
  // Taken out so that it is reported once; its fetch is closed by Remove(), whose erase then finds
  // nothing.
  _running.erase(found);
  result = 0;
  return transfer;
}

}  // namespace engine
