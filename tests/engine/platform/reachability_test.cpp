// Reachability: which interfaces count as a way out, the carrier and local
// network answers, the kept answer, and reading the real interface list.
#include "engine/platform/reachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstring>

namespace {

using engine::Reachability;
using Type = Reachability::ReachabilityType;
using Entry = Reachability::InterfaceAddress;

// Both flags are needed for an interface to count. The cases below that pass only IFF_UP or only
// IFF_RUNNING rely on this by leaving one of them out.
constexpr unsigned int kUp = IFF_UP | IFF_RUNNING;

// Builds one interface entry from readable text. The text picks the family: a colon means IPv6,
// other non-empty text means IPv4, and empty text gives an entry without an IP address. A mistyped
// address fails the calling test through the inet_pton check, which returns 1 only on success.
Entry Address(const std::string& name, unsigned int flags, const std::string& text) {
  Entry entry;
  entry.interfaceName = name;
  entry.flags = flags;
  if (text.find(':') != std::string::npos) {
    entry.family = AF_INET6;
    EXPECT_EQ(::inet_pton(AF_INET6, text.c_str(), entry.address.data()), 1) << text;
  } else if (!text.empty()) {
    entry.family = AF_INET;
    EXPECT_EQ(::inet_pton(AF_INET, text.c_str(), entry.address.data()), 1) << text;
  } else {
    entry.family = AF_PACKET;  // the link-layer entry every interface has
  }
  return entry;
}

TEST(ReachabilityTest, OnlyAnInterfaceThatIsUpRunningAndAddressedCounts) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    Type expected;
  };
  // Loopback, link-local and unspecified addresses do not count, even on an interface that is up
  // and running. The interface name separates carrier from local network: wwan0, rmnet_data0 and
  // ppp0 are carrier. When both kinds are usable the local network wins, but a wifi interface that
  // is not running does not hide a working cellular one.
  const std::vector<Case> cases = {
      {"nothing", {}, Type::NotReachable},
      {"loopback only", {Address("lo", kUp | IFF_LOOPBACK, "127.0.0.1"), Address("lo", kUp | IFF_LOOPBACK, "::1")},
       Type::NotReachable},
      {"wired network", {Address("eth0", kUp, "192.0.2.2")}, Type::ReachableViaLocalAreaNetwork},
      {"IPv6 only", {Address("wlan0", kUp, "2001:db8::5")}, Type::ReachableViaLocalAreaNetwork},
      {"up but no carrier", {Address("eth0", IFF_UP, "192.168.1.2")}, Type::NotReachable},
      {"down", {Address("eth0", IFF_RUNNING, "192.168.1.2")}, Type::NotReachable},
      {"no address", {Address("eth0", kUp, "")}, Type::NotReachable},
      {"link-local IPv4 only", {Address("eth0", kUp, "169.254.3.4")}, Type::NotReachable},
      {"link-local IPv6 only", {Address("eth0", kUp, "fe80::1")}, Type::NotReachable},
      {"unspecified", {Address("eth0", kUp, "0.0.0.0"), Address("eth0", kUp, "::")}, Type::NotReachable},
      {"cellular modem", {Address("wwan0", kUp, "10.1.2.3")}, Type::ReachableViaCarrierDataNetwork},
      {"android cellular", {Address("rmnet_data0", kUp, "10.1.2.3")}, Type::ReachableViaCarrierDataNetwork},
      {"cellular and wifi", {Address("wwan0", kUp, "10.1.2.3"), Address("wlan0", kUp, "192.168.0.9")},
       Type::ReachableViaLocalAreaNetwork},
      {"wifi down, cellular up", {Address("wlan0", IFF_UP, "192.168.0.9"), Address("ppp0", kUp, "10.64.0.1")},
       Type::ReachableViaCarrierDataNetwork},
  };
  for (const Case& c : cases) EXPECT_EQ(Reachability::Classify(c.entries), c.expected) << c.what;
}

TEST(ReachabilityTest, TheAnswerIsKeptForItsMaximumAge) {
  int reads = 0;
  std::vector<Entry> interfaces = {Address("eth0", kUp, "192.0.2.2")};
  // Captures by reference, so each call counts itself and returns the list as it stands at that
  // moment. The test can then change the network between two questions.
  auto source = [&] {
    ++reads;
    return interfaces;
  };
  Reachability kept(source, std::chrono::hours(1));
  EXPECT_EQ(kept.Status(), Type::ReachableViaLocalAreaNetwork);
  // The network is gone, yet the answer stays reachable, because the first reading is well within
  // its hour. The read count of 1 confirms that the source was not asked again.
  interfaces.clear();
  EXPECT_TRUE(kept.Reachable());
  EXPECT_EQ(reads, 1);

  // With a maximum age of zero each question reads anew. One read from the kept object and two
  // from this one make 3, so constructing the object must not read the source itself.
  Reachability fresh(source, std::chrono::steady_clock::duration::zero());
  interfaces = {Address("eth0", kUp, "192.0.2.2")};
  EXPECT_TRUE(fresh.Reachable());
  interfaces.clear();
  EXPECT_EQ(fresh.Status(), Type::NotReachable);
  EXPECT_EQ(reads, 3);
}

TEST(ReachabilityTest, TheMachinesInterfacesAreReadWithTheirFlags) {
  const auto interfaces = Reachability::ReadInterfaces();
  auto loopback = std::find_if(interfaces.begin(), interfaces.end(), [](const Entry& e) {
    // Addresses are stored in network byte order, so the first byte is the first number of the
    // dotted form, and 127 there marks an IPv4 loopback address.
    return e.family == AF_INET && e.address[0] == 127;
  });
  // Has to stop the test when nothing was found, because the next lines dereference the iterator.
  ASSERT_NE(loopback, interfaces.end()) << "no 127.x address among " << interfaces.size() << " entries";
  EXPECT_NE(loopback->flags & IFF_LOOPBACK, 0u);
  EXPECT_FALSE(loopback->interfaceName.empty());
  Reachability machine;
  // A default-constructed object must agree with classifying the list read above. This compares
  // two separate readings, so it relies on the interfaces staying the same in between.
  EXPECT_EQ(machine.Status(), Reachability::Classify(interfaces));
}

}  // namespace
