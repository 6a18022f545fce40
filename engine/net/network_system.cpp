#include "engine/net/network_system.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

NetworkSystem::NetworkSystem() { Engine::Current().AddSystem(FramePhase::Network, *this); }

NetworkSystem::~NetworkSystem() {
  if (busyPolls_ > 0)
    Log::Info(fmt::format("Network: {} frames polled with requests under way, the longest poll took {:.3f} ms",
                          busyPolls_, std::chrono::duration<double, std::milli>(longestPoll_).count()));
  if (Engine::Exists()) Engine::Current().RemoveSystem(FramePhase::Network, *this);
}

void NetworkSystem::Tick() {
  if (client_.ActiveCount() > 0) ++busyPolls_;
  const auto start = std::chrono::steady_clock::now();
  client_.Poll();
  const auto took = std::chrono::steady_clock::now() - start;
  if (took > longestPoll_) longestPoll_ = std::chrono::duration_cast<std::chrono::nanoseconds>(took);
}

}  // namespace engine
