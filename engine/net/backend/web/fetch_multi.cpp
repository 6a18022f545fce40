#include "engine/net/backend/web/fetch_multi.h"

#include <algorithm>
#include <chrono>

#include "engine/net/backend/web/fetch_transfer.h"

namespace engine {

bool FetchMulti::Add(FetchTransfer& transfer) {
  if (!transfer.IsOpen() && !transfer.Finished()) return false;
  running_.push_back(&transfer);
  return true;
}

void FetchMulti::Remove(FetchTransfer& transfer) {
  std::erase(running_, &transfer);
  transfer.Close();
}

std::string FetchMulti::Perform() {
  const auto now = std::chrono::steady_clock::now();
  for (FetchTransfer* transfer : running_) transfer->CheckSpeed(now);
  return {};
}

FetchTransfer* FetchMulti::NextFinished(int& result) {
  auto found = std::find_if(running_.begin(), running_.end(), [](FetchTransfer* t) { return t->Finished(); });
  if (found == running_.end()) return nullptr;
  FetchTransfer* transfer = *found;
  running_.erase(found);
  result = 0;
  return transfer;
}

}  // namespace engine
