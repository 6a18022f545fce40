// Device facts: the per-install identifier (stable, private, repaired when
// damaged), the model read from firmware files, the system texts, and the IPv4
// addresses of the host name, blocking and through the polled query.
#include "engine/platform/device.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <future>
#include <regex>
#include <stdexcept>
#include <thread>

#include "engine/platform/data_folder.h"
#include "engine/platform/text_file.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::Device;
using engine::HostAddressQuery;
using engine::LogType;
using Addresses = std::vector<std::string>;

// Binary mode keeps "\r\n" and zero bytes as given. The stream closes on return, so the file is
// complete before a Device reads it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// An unreadable file gives a marker that can equal no identifier, so the comparison fails with a
// readable message.
std::string ReadFile(const std::filesystem::path& path) {
  auto text = engine::TextFile::Read(path);
  return text.Ok() ? text.Value() : "(unreadable)";
}

// The third group must start with 4 (the version) and the fourth with 8, 9, a or b (the variant),
// all in lower case: "...-4987-a6b5-..." passes, the same text in capitals does not.
bool IsUuid4(const std::string& text) {
  static const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  return std::regex_match(text, form);
}

bool IsDottedQuad(const std::string& text) {
  static const std::regex form("(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})");
  in_addr parsed{};
  return std::regex_match(text, form) && ::inet_pton(AF_INET, text.c_str(), &parsed) == 1;
}

// What the system resolver says, asked differently from Device (IPv4 only,
// every socket type, so each address comes several times), with repeats dropped.
Addresses ResolverOrder(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return {};
  Addresses order;
  for (const addrinfo* e = found; e != nullptr; e = e->ai_next) {
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(e->ai_addr)->sin_addr, text, sizeof text);
    // Searching the list keeps the first appearance of each address and with it the resolver's
    // order, which a sorted set would lose.
    if (std::find(order.begin(), order.end(), text) == order.end()) order.emplace_back(text);
  }
  ::freeaddrinfo(found);
  return order;
}

// Gives each test its own data folder through the process-wide override. TearDown clears it even
// after a failed ASSERT, so a test may set another override and leave it standing.
class DeviceIdentifierTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::DataFolder::SetOverride(_folder.Path()); }
  void TearDown() override { engine::DataFolder::SetOverride({}); }

  std::filesystem::path IdentifierFile() const { return _folder / Device::kIdentifierFileName; }

  testsupport::TempFolder _folder;
  testsupport::LogCapture _log;
};

TEST_F(DeviceIdentifierTest, IsARandomUuidKeptInTheDataFolderAndTheSameOnEveryRead) {
  Device first;
  const std::string id = first.UniqueIdentifier();
  EXPECT_TRUE(IsUuid4(id)) << id;
  EXPECT_EQ(first.UniqueIdentifier(), id);
  EXPECT_EQ(ReadFile(IdentifierFile()), id + "\n");
  // A new object has nothing in memory, so the same identifier can only come from the file.
  Device second;  // a later run on the same data folder
  EXPECT_EQ(second.UniqueIdentifier(), id);
  // A missing file is the normal first start, not damage, and must stay silent.
  EXPECT_EQ(_log.Count(LogType::Warning), 0u);

  // Another installation gets its own; nothing is derived from the machine.
  testsupport::TempFolder other;
  engine::DataFolder::SetOverride(other.Path());
  Device elsewhere;
  EXPECT_TRUE(IsUuid4(elsewhere.UniqueIdentifier()));
  EXPECT_NE(elsewhere.UniqueIdentifier(), id);
  // The machine id is written without dashes, so they are taken out first; otherwise the search
  // could never match and would prove nothing.
  std::string hex = id;
  std::erase(hex, '-');
  if (auto machine = engine::TextFile::Read("/etc/machine-id"); machine.Ok()) {
    EXPECT_EQ(machine.Value().find(hex), std::string::npos);
  }
}

TEST_F(DeviceIdentifierTest, AStoredIdentifierIsReadBackWhateverItsLineBreak) {
  const std::string stored = "0f1e2d3c-4b5a-4987-a6b5-c4d3e2f1a0b9";
  // The blanks in front and the "\r\n" behind are dropped for the answer only. The text still
  // counts as intact, so the file is not rewritten.
  WriteFile(IdentifierFile(), "  " + stored + "\r\n");
  Device device;
  EXPECT_EQ(device.UniqueIdentifier(), stored);
  EXPECT_EQ(ReadFile(IdentifierFile()), "  " + stored + "\r\n");  // left as it was
}

TEST_F(DeviceIdentifierTest, ADamagedFileIsReplacedByANewIdentifierWithAWarning) {
  // The last two hold a proper identifier in capitals and one without dashes. Only the exact
  // lower-case form with dashes is accepted, so they are replaced like the empty and the garbage
  // text.
  const std::vector<std::string> damagedTexts = {"", "garbage", "0F1E2D3C-4B5A-4987-A6B5-C4D3E2F1A0B9",
                                                 "0f1e2d3c4b5a4987a6b5c4d3e2f1a0b9"};
  for (const std::string& damaged : damagedTexts) {
    WriteFile(IdentifierFile(), damaged);
    // Cleared in each round, so the count below is the warnings of this one file.
    _log.Clear();
    Device device;
    const std::string id = device.UniqueIdentifier();
    EXPECT_TRUE(IsUuid4(id)) << damaged;
    EXPECT_EQ(ReadFile(IdentifierFile()), id + "\n") << damaged;
    EXPECT_EQ(_log.Count(LogType::Warning), 1u) << damaged;
  }
}

TEST_F(DeviceIdentifierTest, WithoutAUsableDataFolderTheIdentifierHoldsForTheRun) {
  WriteFile(_folder / "plain-file", "x");
  // A folder below a plain file cannot be created, so the identifier cannot be stored. The object
  // has to keep it in memory, and two reads give one warning, not two.
  engine::DataFolder::SetOverride(_folder / "plain-file" / "data");
  Device device;
  const std::string id = device.UniqueIdentifier();
  EXPECT_TRUE(IsUuid4(id));
  EXPECT_EQ(device.UniqueIdentifier(), id);
  EXPECT_EQ(_log.Count(LogType::Warning), 1u);
}

TEST(DeviceModelTest, TheFirstFirmwareFileThatNamesSomethingWins) {
  testsupport::TempFolder folder;
  const auto dmi = folder / "product_name";
  const auto tree = folder / "model";
  const auto missing = folder / "missing";
  struct Case {
    std::string dmiBytes;  // "-" leaves the file out
    std::string treeBytes;
    std::string model;
  };
  // A missing or blank file passes the turn to the next one. The length 31 takes in the zero byte
  // behind the 30 characters of the Raspberry Pi name, and the zero must not reach the model. Tabs
  // and control characters become blanks, so "Board\tRev\x01" "2" gives "Board Rev 2"; the literal
  // is split because \x012 would be read as one escape.
  const std::vector<Case> cases = {
      {"ThinkPad X1 Carbon\n", "-", "ThinkPad X1 Carbon"},
      {"-", std::string("Raspberry Pi 4 Model B Rev 1.4\0", 31), "Raspberry Pi 4 Model B Rev 1.4"},
      {" \n", "Pine64 PinePhone\n", "Pine64 PinePhone"},
      {"Board\tRev\x01" "2\n", "-", "Board Rev 2"},
      {"", std::string("\0\0", 2), Device::kFallbackModel},
      {"-", "-", Device::kFallbackModel},
  };
  for (const Case& c : cases) {
    // Both files go first, so a "-" really means no file and not the one left by the case before.
    std::filesystem::remove(dmi);
    std::filesystem::remove(tree);
    if (c.dmiBytes != "-") WriteFile(dmi, c.dmiBytes);
    if (c.treeBytes != "-") WriteFile(tree, c.treeBytes);
    // The missing path leads the list in every case, so a file that is not there must never end
    // the search.
    EXPECT_EQ(Device::ModelFrom({missing, dmi, tree}), c.model) << c.dmiBytes << " / " << c.treeBytes;
  }
}

TEST(DeviceSystemTest, TheTextsComeFromTheRunningSystem) {
  Device device;
  struct utsname names {};
  ASSERT_EQ(::uname(&names), 0);
  EXPECT_NE(device.OperatingSystem().find(std::string(names.sysname) + " " + names.release), std::string::npos)
      << device.OperatingSystem();
  EXPECT_FALSE(device.Model().empty());
  EXPECT_FALSE(device.ProcessorType().empty());
  EXPECT_EQ(device.ProcessorCount(), static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));
  const long long pages = ::sysconf(_SC_PHYS_PAGES);
  const long long pageSize = ::sysconf(_SC_PAGESIZE);
  const long long megabytes = pages * pageSize / (1024 * 1024);
  // Two percent and one megabyte of slack: for 16000 MB the answer may be off by 321, so a figure
  // rounded or gathered differently still passes.
  EXPECT_NEAR(device.SystemMemoryMB(), megabytes, megabytes / 50 + 1);
}

TEST(DeviceHostAddressTest, LocalhostResolvesToTheLoopbackOnce) {
  auto addresses = Device::ResolveIPv4("localhost");
  ASSERT_TRUE(addresses.Ok()) << addresses.Error();
  ASSERT_FALSE(addresses.Value().empty());
  EXPECT_NE(std::find(addresses.Value().begin(), addresses.Value().end(), "127.0.0.1"), addresses.Value().end());
  // ResolverOrder has dropped its repeats, so equality checks the order and also that each address
  // comes once.
  EXPECT_EQ(addresses.Value(), ResolverOrder("localhost"));
  EXPECT_FALSE(Device::ResolveIPv4("").Ok());
}

TEST(DeviceHostAddressTest, TheOwnHostNameGivesDottedQuadsInResolverOrderEachOnce) {
  auto addresses = Device::HostAddresses();
  // One byte less than the array is offered to gethostname, so the last one stays zero and the
  // name is ended even when it is cut short.
  std::array<char, 256> name{};
  ASSERT_EQ(::gethostname(name.data(), name.size() - 1), 0);
  if (!addresses.Ok()) {
    // A machine whose own name does not resolve: the reason names it.
    EXPECT_NE(addresses.Error().find(name.data()), std::string::npos) << addresses.Error();
    // Not a failure: some machines cannot resolve their own name, and then only the error text can
    // be checked.
    return;
  }
  for (const std::string& address : addresses.Value()) EXPECT_TRUE(IsDottedQuad(address)) << address;
  EXPECT_EQ(addresses.Value(), ResolverOrder(name.data()));
}

// Polls as a timed routine would, one frame at a time; gives up after a minute.
bool PollUntilDone(HostAddressQuery& query) {
  // 6000 rounds of 10 ms make 60 seconds, longer than the 30-second limit of the real lookup
  // below, so that query ends by itself before the polling gives up.
  for (int frame = 0; frame < 6000; ++frame) {
    if (query.Done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(HostAddressQueryTest, TheAsynchronousLookupAnswersLikeTheBlockingOne) {
  HostAddressQuery query = Device::StartHostAddressQuery(std::chrono::seconds(30));
  ASSERT_TRUE(PollUntilDone(query));
  auto blocking = Device::HostAddresses();
  // Both may fail on a machine without a resolvable name, but they have to agree; the addresses
  // are compared only when both have them.
  ASSERT_EQ(query.Result().Ok(), blocking.Ok()) << query.Result().Error() << " / " << blocking.Error();
  if (blocking.Ok()) {
    EXPECT_EQ(query.Result().Value(), blocking.Value());
  }
}

TEST(HostAddressQueryTest, TheAnswerArrivesOnlyWhenTheResolverIsDone) {
  // The resolver blocks on this promise, so the test decides when the answer comes, and the checks
  // before set_value() cannot race with it.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  HostAddressQuery query = HostAddressQuery::Start(
      [released] {
        released.wait();
        return engine::Outcome<Addresses>::Success({"10.0.0.7", "192.0.2.1"});
      },
      std::chrono::hours(1));
  EXPECT_FALSE(query.Done());
  // Asking for the result too early is a mistake of the caller and throws; it is not reported as a
  // failed lookup.
  EXPECT_THROW(query.Result(), std::logic_error);
  release.set_value();
  ASSERT_TRUE(PollUntilDone(query));
  ASSERT_TRUE(query.Result().Ok());
  EXPECT_EQ(query.Result().Value(), (Addresses{"10.0.0.7", "192.0.2.1"}));
}

TEST(HostAddressQueryTest, AResolverThatHangsTimesOutAndItsLateAnswerIsDropped) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // A promise cannot be copied, but a shared pointer to it can, and the resolver's own share keeps
  // it alive for as long as the resolver needs it.
  auto finished = std::make_shared<std::promise<void>>();
  std::future<void> resolverFinished = finished->get_future();
  HostAddressQuery query = HostAddressQuery::Start(
      [released, finished] {
        released.wait();
        finished->set_value();
        return engine::Outcome<Addresses>::Success({"10.0.0.7"});
      },
      std::chrono::milliseconds(0));
  // With a limit of zero the time is up at the first question, so no polling is needed even though
  // the resolver still hangs.
  ASSERT_TRUE(query.Done());
  ASSERT_FALSE(query.Result().Ok());
  EXPECT_NE(query.Result().Error().find("timed out"), std::string::npos);
  release.set_value();
  // Makes sure the resolver got past its wait, so the checks below face a resolver that did go on
  // after the timeout.
  resolverFinished.wait();
  // Once timed out, the result is final: the address list must not turn the failure into a
  // success.
  EXPECT_TRUE(query.Done());
  EXPECT_FALSE(query.Result().Ok());
}

TEST(HostAddressQueryTest, FailuresOfTheResolverBecomeTheResult) {
  HostAddressQuery failing = HostAddressQuery::Start(
      [] { return engine::Outcome<Addresses>::Failure("the host name 'x' cannot be resolved"); });
  // The return type is spelled out because a body that only throws would be taken as returning
  // void. The exception must arrive as a failed result carrying its text.
  HostAddressQuery throwing = HostAddressQuery::Start([]() -> engine::Outcome<Addresses> {
    throw std::runtime_error("resolver exploded");
  });
  ASSERT_TRUE(PollUntilDone(failing));
  ASSERT_TRUE(PollUntilDone(throwing));
  EXPECT_EQ(failing.Result().Error(), "the host name 'x' cannot be resolved");
  EXPECT_NE(throwing.Result().Error().find("resolver exploded"), std::string::npos);
  // A query that was never started is done at once with a failure, so a loop polling it ends
  // instead of waiting forever.
  HostAddressQuery never;
  EXPECT_TRUE(never.Done());
  EXPECT_FALSE(never.Result().Ok());
}

}  // namespace
