#include "engine/net/backend/web/fetch_multi.h"

#include <algorithm>
#include <chrono>

#include "engine/net/backend/web/fetch_transfer.h"

namespace engine {

bool FetchMulti::Add(FetchTransfer& transfer) {
  if (!transfer.IsOpen() && !transfer.Finished()) return false;
  _running.push_back(&transfer);
  return true;
}

void FetchMulti::Remove(FetchTransfer& transfer) {
  std::erase(_running, &transfer);
  transfer.Close();
}

std::string FetchMulti::Perform() {
  const auto now = std::chrono::steady_clock::now();
  for (FetchTransfer* transfer : _running) transfer->CheckSpeed(now);
  return {};
}

FetchTransfer* FetchMulti::NextFinished(int& result) {
  auto found = std::find_if(_running.begin(), _running.end(), [](FetchTransfer* t) { return t->Finished(); });
  if (found == _running.end()) return nullptr;
  FetchTransfer* transfer = *found;
  _running.erase(found);
  result = 0;
  return transfer;
}

}  // namespace engine
