/*
 * Polls the engine's web client once per tick and measures how long each poll takes. The object
 * registers itself with the engine on construction and, if any tick found active requests, logs
 * the longest poll when it is destroyed.
 */
#include "engine/net/network_system.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/log.h"

namespace engine {

NetworkSystem::NetworkSystem() : NetworkSystem(HttpTransferSet::MakePlatform()) {}

NetworkSystem::NetworkSystem(std::unique_ptr<HttpTransferSet> transfers) : _client(std::move(transfers)) {
  Engine::Current().AddSystem(FramePhase::Network, *this);
}

NetworkSystem::~NetworkSystem() {
  if (_busyPolls > 0)
    Log::Info(fmt::format("Network: {} frames polled with requests under way, the longest poll took {:.3f} ms",
                          _busyPolls, std::chrono::duration<double, std::milli>(_longestPoll).count()));
  if (Engine::Exists()) Engine::Current().RemoveSystem(FramePhase::Network, *this);
}

void NetworkSystem::Tick() {
  // Counted before the poll, because the poll itself may finish the last active request.
  if (_client.ActiveCount() > 0) ++_busyPolls;
  const auto start = std::chrono::steady_clock::now();
  _client.Poll();
  const auto took = std::chrono::steady_clock::now() - start;
  if (took > _longestPoll) _longestPoll = std::chrono::duration_cast<std::chrono::nanoseconds>(took);
}

}  // namespace engine
