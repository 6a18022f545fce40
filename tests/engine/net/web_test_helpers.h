// Shared by the web tests: drive a WebClient the way the engine loop does.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/web_client.h"

namespace nettest {

// Calls Poll() about once a millisecond until done() holds. The limit only
// keeps a broken build from hanging the suite; it is not a timing check.
inline bool PollUntil(engine::WebClient& client, const std::function<bool()>& done,
                      std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline bool PollUntilDone(engine::WebClient& client, const engine::WebRequest& request) {
  return PollUntil(client, [&request] { return request.IsDone(); });
}

}  // namespace nettest
