/*
 * Starts the service with a desktop network, so Network() has one before any Install.
 */
#include "engine/sdk/ads/ad_network_service.h"

#include "engine/sdk/ads/desktop_ad_network.h"

namespace engine {

AdNetworkService::AdNetworkService() : _network(std::make_unique<DesktopAdNetwork>()) {}

AdNetworkService::~AdNetworkService() = default;

}  // namespace engine
