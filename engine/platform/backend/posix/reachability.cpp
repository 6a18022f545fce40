/*
 * Judges from the local interfaces alone whether there is a network and whether it is a cellular
 * one. No packet is sent, so a positive answer does not prove that a host can be reached. Status
 * asks its source for the addresses, has Classify judge them and keeps the answer for _maxAge;
 * ReadInterfaces gathers such a list from the system. The cached answer is updated without a lock,
 * so calls to Status on one object must not overlap.
 */
#include "engine/platform/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

using InterfaceAddress = Reachability::InterfaceAddress;

// Addresses an interface has before (or without) any network giving it one:
// unspecified, loopback and link-local.
bool IsRoutable(const InterfaceAddress& entry) {
  const auto& a = entry.address;
  if (entry.family == AF_INET) {
    if (a[0] == 0 || a[0] == 127) return false;
    return !(a[0] == 169 && a[1] == 254);
  }
  if (entry.family == AF_INET6) {
    // Fifteen zero bytes and a last byte of 0 or 1 are "::" and "::1".
    if (std::all_of(a.begin(), a.begin() + 15, [](std::uint8_t b) { return b == 0; }) && a[15] <= 1) return false;
    // Link-local is fe80::/10: the mask keeps the top two bits of the second byte, so FE80 to FEBF
    // match.
    return !(a[0] == 0xFE && (a[1] & 0xC0) == 0x80);
  }
  return false;
}

bool IsUsable(const InterfaceAddress& entry) {
  constexpr unsigned int kUpAndRunning = IFF_UP | IFF_RUNNING;
  // IFF_UP alone says only that the interface is switched on; IFF_RUNNING adds that its link
  // works.
  if ((entry.flags & kUpAndRunning) != kUpAndRunning || (entry.flags & IFF_LOOPBACK) != 0) return false;
  return IsRoutable(entry);
}

bool IsCellularName(std::string_view name) {
  for (std::string_view prefix : {"wwan", "wwp", "rmnet", "ccmni", "ppp"})
    if (name.starts_with(prefix)) return true;
  return false;
}

}  // namespace

Reachability::Reachability(Source source, std::chrono::steady_clock::duration maxAge)
    : _source(std::move(source)), _maxAge(maxAge) {}

Reachability::ReachabilityType Reachability::Status() {
  const auto now = std::chrono::steady_clock::now();
  // The first call finds _readAt empty and reads; a _maxAge of zero reads on every call.
  if (!_readAt || now - *_readAt >= _maxAge) {
    _status = Classify(_source ? _source() : std::vector<InterfaceAddress>{});
    _readAt = now;
  }
  return _status;
}

Reachability::ReachabilityType Reachability::Classify(const std::vector<InterfaceAddress>& addresses) {
  bool carrier = false;
  for (const auto& entry : addresses) {
    if (!IsUsable(entry)) continue;
    // One usable interface without a cellular name decides at once, whatever the order: wwan0
    // followed by wlan0 still gives the local network.
    if (!IsCellularName(entry.interfaceName)) return ReachabilityType::ReachableViaLocalAreaNetwork;
    carrier = true;
  }
  return carrier ? ReachabilityType::ReachableViaCarrierDataNetwork : ReachabilityType::NotReachable;
}

std::vector<InterfaceAddress> Reachability::ReadInterfaces() {
  std::vector<InterfaceAddress> addresses;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return addresses;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    InterfaceAddress address;
    address.interfaceName = entry->ifa_name != nullptr ? entry->ifa_name : "";
    address.flags = entry->ifa_flags;
    if (entry->ifa_addr != nullptr) {
      address.family = entry->ifa_addr->sa_family;
      if (address.family == AF_INET) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        std::memcpy(address.address.data(), &ipv4->sin_addr, 4);
      } else if (address.family == AF_INET6) {
        const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
        std::memcpy(address.address.data(), &ipv6->sin6_addr, 16);
      }
    }
    addresses.push_back(std::move(address));
  }
  ::freeifaddrs(list);
  return addresses;
}

}  // namespace engine
