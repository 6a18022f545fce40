/*
 * Signs the web client's polling up for the Network phase while this object lives.
 */
#include "engine/net/network_system.h"

namespace engine {

NetworkSystem::NetworkSystem() { Engine::Current().AddSystem(FramePhase::Network, *this); }

NetworkSystem::~NetworkSystem() {
  if (Engine::Exists()) Engine::Current().RemoveSystem(FramePhase::Network, *this);
}

}  // namespace engine
