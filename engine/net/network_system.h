// The engine's one web client, polled in the Network phase of every frame.
//
//   auto request = NetworkSystem::Client().Get(url);
//   co_await WaitUntil([&] { return request->IsDone(); });   // inside a timed routine
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/core/engine.h"
#include "engine/net/http_transfer_set.h"
#include "engine/net/web_client.h"

namespace engine {

class NetworkSystem : public EngineService, public FrameSystem {
 public:
  // On the platform's own transfers.
  NetworkSystem();
  // On the transfers handed in (a port's own, or a test's), put in place with
  // Engine::SetService before the first request.
  explicit NetworkSystem(std::unique_ptr<HttpTransferSet> transfers);
  ~NetworkSystem() override;

  static WebClient& Client() { return Engine::Current().Service<NetworkSystem>()._client; }

  // Times each poll: the network's whole cost to the frame, since nothing of it
  // runs elsewhere on the main thread. The longest goes to the log at the end.
  void Tick() override;

  std::chrono::nanoseconds LongestPoll() const { return _longestPoll; }

 private:
  WebClient _client;
  std::chrono::nanoseconds _longestPoll{0};
  std::uint64_t _busyPolls = 0;
};

}  // namespace engine
