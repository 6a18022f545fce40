#include "engine/net/network_system.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

NetworkSystem::NetworkSystem() { Engine::Current().AddSystem(FramePhase::Network, *this); }

NetworkSystem::~NetworkSystem() {
  if (_busyPolls > 0)
    Log::Info(fmt::format("Network: {} frames polled with requests under way, the longest poll took {:.3f} ms",
                          _busyPolls, std::chrono::duration<double, std::milli>(_longestPoll).count()));
  if (Engine::Exists()) Engine::Current().RemoveSystem(FramePhase::Network, *this);
}

void NetworkSystem::Tick() {
  if (_client.ActiveCount() > 0) ++_busyPolls;
  const auto start = std::chrono::steady_clock::now();
  _client.Poll();
  const auto took = std::chrono::steady_clock::now() - start;
  if (took > _longestPoll) _longestPoll = std::chrono::duration_cast<std::chrono::nanoseconds>(took);
}

}  // namespace engine
