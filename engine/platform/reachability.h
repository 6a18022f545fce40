// Whether the machine has a network the game could reach the internet through,
// judged from its own interfaces (no packet is sent): an interface that is up,
// running, not the loopback and holding an address other than a link-local one
// counts. A cellular modem's interface (wwan*, wwp*, rmnet*, ccmni*, ppp*) makes
// the carrier answer; any other such interface the local-network answer, which
// wins when both are there. The answer is kept for a second, so asking every
// frame costs one clock read. An engine service; main thread. The reading and
// the judging are the platform's (getifaddrs: backend/posix).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Reachability : public EngineService {
 public:
  enum class ReachabilityType {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
  };

  // One address of one interface, as getifaddrs lists it.
  struct InterfaceAddress {
    std::string interfaceName;
    unsigned int flags = 0;  // IFF_UP, IFF_RUNNING, IFF_LOOPBACK, ... of the interface
    int family = 0;          // AF_INET, AF_INET6, or another family (link layer): no address
    std::array<std::uint8_t, 16> address{};  // network byte order; the first 4 for AF_INET
  };
  using Source = std::function<std::vector<InterfaceAddress>()>;

  static constexpr std::chrono::milliseconds kDefaultMaxAge{1000};

  // Reads the machine's interfaces; tests pass a source of their own, and a
  // maximum age of their choosing (zero: read on every call).
  explicit Reachability(Source source = ReadInterfaces,
                        std::chrono::steady_clock::duration maxAge = kDefaultMaxAge);

  // The current answer, read again when the kept one is older than the maximum age.
  ReachabilityType Status();
  // Status() != NotReachable.
  bool Reachable() { return Status() != ReachabilityType::NotReachable; }

  // The answer for a list of addresses.
  static ReachabilityType Classify(const std::vector<InterfaceAddress>& addresses);
  // getifaddrs; empty when the system will not say.
  static std::vector<InterfaceAddress> ReadInterfaces();

 private:
  Source _source;
  std::chrono::steady_clock::duration _maxAge;
  std::optional<std::chrono::steady_clock::time_point> _readAt;
  ReachabilityType _status = ReachabilityType::NotReachable;
};

}  // namespace engine
