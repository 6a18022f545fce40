// The engine's one web client, polled in the Network phase of every frame.
//
//   auto request = NetworkSystem::Client().Get(url);
//   co_await WaitUntil([&] { return request->IsDone(); });   // inside a timed routine
#pragma once

#include "engine/core/engine.h"
#include "engine/net/web_client.h"

namespace engine {

class NetworkSystem : public EngineService, public FrameSystem {
 public:
  NetworkSystem();
  ~NetworkSystem() override;

  static WebClient& Client() { return Engine::Current().Service<NetworkSystem>().client_; }

  void Tick() override { client_.Poll(); }

 private:
  WebClient client_;
};

}  // namespace engine
