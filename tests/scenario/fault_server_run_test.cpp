// The game against a hostile server (tools/fault-server): every request of the
// run (the banner feed, the cross-promotion list, the icons and the banner's
// page and picture) meets one fault. Whatever the fault, the run goes on to its
// end, every request the server saw was ended by the game (within its time
// limits, before the run is over), no body is read past its cap, and the log
// says why nothing was shown. The longest network poll of the run is printed
// for the record (a measurement, not a check).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <string>

#include "engine/platform/text_file.h"
#include "tests/scenario/ad_server_process.h"
#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using nlohmann::json;

// Long enough for every request's time limit (15 s) to pass with room to spare.
constexpr const char* kScript = "wait-until screen == MainMenu 10\nwait 20\ndump\n";
constexpr const char* kArguments = "--no-render --realtime --seed 3 --scene game --trace";

struct FaultCase {
  const char* name;
  const char* fault;
  bool tls;
  // What the game's log must say (each a part of some line).
  std::vector<std::string> logged;
  // The most body bytes the server may have sent on one request before the game left.
  std::size_t maxBytesSent;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FaultServerRunTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    if (!AdServerProcess::Available()) GTEST_SKIP() << "python3 was not found when the tests were configured";
  }

  static std::string BaseOf(const AdServerProcess& server, bool tls) {
    if (!tls) return server.BaseUrl();
    const auto line = server.WaitForLine([](const json& l) { return l.value("event", "") == "tls"; });
    return line ? "https://127.0.0.1:" + std::to_string((*line)["port"].get<int>()) : std::string();
  }

  testsupport::TempFolder _folder;
};

TEST_P(FaultServerRunTest, EveryRequestEndsWithinItsLimitsAndNothingShows) {
  const FaultCase& c = GetParam();
  AdServerProcess server({.program = CHROMA_FAULT_SERVER});
  const std::string base = BaseOf(server, c.tls) + "/" + c.fault;
  const auto settings =
      server.WriteGameSettings(_folder.Path(), {{"adServerBaseUrl", base},
                                                {"feedUrlTemplate", base + "/ad?d={dataobject}&p=u&size=320x50&type=0"},
                                                {"androidTindrelId", 417}});
  const ProgramRun run =
      ProgramRun::Start(_folder / "run", std::string(kArguments) + " --settings '" + settings.string() + "'", kScript);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(run.dumps[0]["crossPromotion"], json::array());
  EXPECT_NE(run.dumps[0]["banner"], "custom");
  // The engine's log is in the trace; the game's own lines are in its log file.
  auto gameLog = engine::TextFile::Read(_folder / "run" / "data" / "Debug.dat");
  const std::string logged = run.err + (gameLog ? gameLog.Value() : std::string());
  for (const std::string& part : c.logged) EXPECT_NE(logged.find(part), std::string::npos) << part << "\n" << logged;

  server.Settle();
  std::size_t requests = 0;
  for (const json& line : server.Lines()) {
    if (line.value("event", "") == "request") {
      ++requests;
      EXPECT_FALSE(line["tls"].get<bool>()) << "a request came through the self-signed certificate: " << line;
    }
    if (line.value("event", "") != "answered" || line["fault"] != c.fault) continue;
    EXPECT_NE(line["end"], "stopped") << "the game left this request running to the end of the run: " << line;
    EXPECT_LE(line["bytesSent"].get<std::size_t>(), c.maxBytesSent) << line;
  }
  if (!c.tls) {
    EXPECT_GE(requests, 1u) << "the game asked for nothing";
  }

  std::smatch longest;
  const std::regex pattern("the longest poll took ([0-9.]+) ms");
  if (std::regex_search(run.err, longest, pattern)) {
    std::cout << "[ measured ] " << c.name << ": longest network poll " << longest[1] << " ms\n";
    RecordProperty("longestPollMs", longest[1].str());
  }
}

// The caps: 256 KiB for the list and the banner page, 512 KiB for an icon, 2 MiB
// for the banner's picture; what the kernel's socket buffers take on top is a
// few MiB at most, far below the 100 MB the server would send a reader to the end.
constexpr std::size_t kFarBelowTheBody = std::size_t{24} * 1024 * 1024;
constexpr std::size_t kWhole = std::size_t{200} * 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultServerRunTest,
    ::testing::Values(FaultCase{"BlackHole", "blackhole", false, {"Cross-promotion list not received"}, kWhole},
                      FaultCase{"OneBytePerSecond", "trickle", false, {"Cross-promotion list not received"}, 999},
                      FaultCase{"HundredMegabyteBody",
                                "huge-body",
                                false,
                                {"Cross-promotion list not received", "larger than the limit"},
                                kFarBelowTheBody},
                      FaultCase{"RedirectToFile", "redirect-file", false, {"Refused a redirect"}, kWhole},
                      FaultCase{"DeepJson", "deep-json", false, {"nested deeper than 128 levels"}, kWhole},
                      FaultCase{"HugePictures",
                                "huge-picture",
                                false,
                                {"Cross-promotion icon unreadable", "24000x24000", "The picture is not a PNG"},
                                kWhole},
                      FaultCase{"SelfSignedCertificate", "ok", true, {"Cross-promotion list not received"}, kWhole}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain http is allowed to a loopback test server, but the feed's redirect to
// http is not followed (a feed redirect stays on https), while the list, which
// names nobody, may follow it.
TEST(FaultServerRedirectTest, TheFeedFollowsNoRedirectToPlainHttp) {
  if (!AdServerProcess::Available()) GTEST_SKIP() << "python3 was not found when the tests were configured";
  testsupport::TempFolder folder;
  AdServerProcess server({.program = CHROMA_FAULT_SERVER});
  const std::string base = server.BaseUrl() + "/redirect-http";
  const auto settings =
      server.WriteGameSettings(folder.Path(), {{"adServerBaseUrl", base},
                                               {"feedUrlTemplate", base + "/ad?d={dataobject}&p=u&size=320x50&type=0"},
                                               {"androidTindrelId", 417}});
  const ProgramRun run =
      ProgramRun::Start(folder / "run", std::string(kArguments) + " --settings '" + settings.string() + "'",
                        "wait-until screen == MainMenu 10\nwait 6\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  server.Settle();
  bool feedAsked = false, listFollowed = false;
  for (const json& line : server.Lines()) {
    if (line.value("event", "") != "request") continue;
    const std::string path = line["path"];
    if (line["fault"] == "redirect-http" && path.starts_with("/ad")) feedAsked = true;
    if (line["fault"] == "ok" && path.starts_with("/ad")) ADD_FAILURE() << "the feed followed the redirect: " << line;
    if (line["fault"] == "ok" && path.starts_with("/crosspromotion")) listFollowed = true;
  }
  EXPECT_TRUE(feedAsked);
  EXPECT_TRUE(listFollowed);
}

}  // namespace
