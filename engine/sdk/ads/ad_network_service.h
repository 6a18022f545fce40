// Where the game finds the ad network: an engine service holding the desktop
// test-mode network until something else is installed (a phone binding, or a
// test's own). Engine::Current().Service<AdNetworkService>().Network().
// Main thread.
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/sdk/ads/ad_network.h"

namespace engine {

class AdNetworkService : public EngineService {
 public:
  AdNetworkService();
  ~AdNetworkService() override;

  static AdNetwork& Current() { return Engine::Current().Service<AdNetworkService>().Network(); }

  AdNetwork& Network() { return *_network; }
  // Replaces the network; install before anything has asked for ads.
  void Install(std::unique_ptr<AdNetwork> network) { _network = std::move(network); }

 private:
  std::unique_ptr<AdNetwork> _network;
};

}  // namespace engine
