// The studio's local ad server, driven as the scenario tests drive it: it reads
// back the feed query exactly as the game's own cipher wrote it (so the two
// agree on key, vector, padding, Base64 and escaping), takes its key from the
// settings file it is given, switches modes mid-run, and writes a settings
// file that the game itself reads without complaint.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crypto/base64.h"
#include "engine/crypto/rijndael_cbc.h"
#include "engine/net/percent_encoding.h"
#include "engine/platform/settings.h"
#include "tests/scenario/ad_server_process.h"
#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using nlohmann::json;
using Endpoint = AdServerProcess::EndpointType;
using Mode = AdServerProcess::ModeType;

// The key is used as the bytes of its 32 characters, but the vector is Base64 text that FeedData
// decodes first: 44 characters with one '=' make 32 bytes.
constexpr std::string_view kDefaultKey = "Qx4TnPw9LcHe2VkRj7MdYs3FuBg8Nz6A";
constexpr std::string_view kDefaultIv = "pK2rV8mQ4tLw7hNc1yBe6uDj3oXa9fGs5iZq0nTbH4c=";

std::vector<std::uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// The value of `d` as the game builds it: encrypted with the engine's cipher,
// Base64, then escaped with lower-case hexadecimal digits.
std::string FeedData(std::string_view query, std::string_view key = kDefaultKey, std::string_view iv = kDefaultIv) {
  const auto ivBytes = engine::Base64::Decode(iv);
  if (!ivBytes) throw std::runtime_error("test vector is not Base64");
  const auto cipher = engine::RijndaelCbc::Create(BytesOf(key), *ivBytes);
  if (!cipher) throw std::runtime_error(cipher.Error());
  // The order matters: Base64 can contain '+', '/' and '=', and a '+' in a query is commonly read
  // as a space, so the escaping has to come last.
  return engine::PercentEncoding::EscapeQueryValue(engine::Base64::Encode(cipher.Value().Encrypt(query)),
                                                   engine::PercentEncoding::HexDigitsType::Lower);
}

std::string FeedTarget(std::string_view query) {
  return "/ad?d=" + FeedData(query) + "&p=u&size=320x50&type=0";
}

class AdServerRunTest : public ::testing::Test {
 protected:
  // A skip here keeps the test body from running. The tests build their servers in the body, since
  // the constructor throws where Available is false.
  void SetUp() override {
    if (!AdServerProcess::Available()) GTEST_SKIP() << "python3 was not found when the tests were configured";
  }

  testsupport::TempFolder _folder;
};

TEST_F(AdServerRunTest, DecryptsTheQueryTheGamesCipherWrote) {
  struct Case {
    const char* what;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"exactly one block", {"0", "chroma catch", "10.0.0.2", "Pixel", "ab"}},
      {"one byte into a second block", {"0", "chroma catch", "10.0.0.2", "Pixel", "abc"}},
      {"no IPv4 address", {"417", "chroma catch", "", "Pixel 7 Pro", "5f2c1e0a-99b4-4c1d-a0e2-7d3b"}},
      {"UTF-8 in the model and id", {"9", "chroma catch", "192.168.1.20", "T\xC3\xA9l\xC3\xA9phone", "\xC3\xA9t\xC3\xA9"}},
  };
  // One server answers all the cases, so its lines pile up from one case to the next.
  AdServerProcess server;
  for (const Case& c : cases) {
    const std::string query = c.fields[0] + "|" + c.fields[1] + "|" + c.fields[2] + "|" + c.fields[3] + "|" + c.fields[4];
    const auto answer = server.Get(FeedTarget(query));
    ASSERT_EQ(answer.status, 200) << c.what << ": " << answer.body << server.ErrorText();
    EXPECT_NE(answer.body.find("<img src=\"/icons/banner.png\""), std::string::npos) << c.what;
    // The answer and the printed line travel separately, so an answer in hand does not mean the
    // reader has stored the line yet.
    const auto decrypted = server.WaitForLine([&](const json& line) {
      return line.value("event", "") == "feedQuery" && line.value("deviceId", "") == c.fields[4];
    });
    ASSERT_TRUE(decrypted.has_value()) << c.what;
    // Same order as the fields joined into the query above; the comparison goes by index.
    const char* names[] = {"tindrelId", "productName", "ipv4", "model", "deviceId"};
    for (std::size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ((*decrypted)[names[i]], c.fields[i]) << c.what;
  }
  // Settling first makes the count exact: a query printed twice would show up here as a fifth
  // line.
  server.Settle();
  EXPECT_EQ(server.FeedQueries().size(), std::size(cases));
}

TEST_F(AdServerRunTest, DecryptsWithTheKeyOfItsSettingsFile) {
  constexpr std::string_view key = "Zr8LmQ2wXc5Vb7Nk3Jh6Gf9Dd4Ss1Aa0";
  constexpr std::string_view iv = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
  const auto settings = _folder / "studio.json";
  // The stream is a temporary, closed at the end of the statement, so the file is whole before the
  // server starts and reads it.
  std::ofstream(settings) << json{{"feedAesKey", key}, {"feedAesIvBase64", iv}}.dump();
  AdServerProcess server({.settings = settings});

  const std::string query = "5|chroma catch|10.1.2.3|Pixel|device";
  EXPECT_EQ(server.Get("/ad?d=" + FeedData(query, key, iv) + "&p=u&size=320x50&type=0").status, 200);
  // The game's default key no longer opens it: a deployment whose two sides differ shows at once.
  EXPECT_EQ(server.Get(FeedTarget(query)).status, 400);
  server.Settle();
  // Two requests were sent, but the one that failed to decrypt must leave no feedQuery line.
  ASSERT_EQ(server.FeedQueries().size(), 1u);
  EXPECT_EQ(server.FeedQueries()[0]["ipv4"], "10.1.2.3");
  // Standard error has a pipe of its own, which Settle says nothing about, so this text has to be
  // waited for.
  EXPECT_TRUE(server.WaitForErrorText("400 for /ad")) << server.ErrorText();
}

TEST_F(AdServerRunTest, SwitchesAnEndpointsModeWhileRunning) {
  // The first mode arrives on the command line and the later ones through the control endpoint, so
  // both ways are exercised.
  AdServerProcess server({.crossPromotionMode = Mode::ServerError});
  EXPECT_EQ(server.Get("/crosspromotion?pid=0").status, 500);

  server.SetMode(Endpoint::CrossPromotion, Mode::Ok);
  const auto answer = server.Get("/crosspromotion?pid=0");
  // An assertion rather than an expectation, because parsing an error body as JSON would throw.
  ASSERT_EQ(answer.status, 200);
  const json list = json::parse(answer.body);
  ASSERT_FALSE(list["CrossPromotionGameDataList"].empty());
  const json& first = list["CrossPromotionGameDataList"][0];
  // The links must carry the port this run was given: Pid 3 has to give BaseUrl() followed by
  // "/icons/3.png".
  EXPECT_EQ(first["ImageURL"], server.BaseUrl() + "/icons/" + std::to_string(first["Pid"].get<int>()) + ".png");

  server.SetMode(Endpoint::Icon, Mode::NoContent);
  EXPECT_EQ(server.Get("/icons/3.png").status, 204);
  const auto iconRequest = server.WaitForRequest("/icons/3.png");
  ASSERT_TRUE(iconRequest.has_value());
  // The mode is logged under its command-line name, so this is the text "204" and not a number.
  EXPECT_EQ((*iconRequest)["mode"], "204");
  server.Settle();
  // The request answered with 500 and the one answered with 200. Paths are compared without their
  // query, and the SetMode and Settle calls go to /control, so they do not count.
  EXPECT_EQ(server.Requests("/crosspromotion").size(), 2u);
}

TEST_F(AdServerRunTest, ItsGameSettingsFileIsReadByTheGameWithoutComplaint) {
  AdServerProcess server;
  const auto path = server.WriteGameSettings(_folder.Path(), {{"androidTindrelId", 417}});
  const engine::Settings settings = engine::Settings::Load(path);
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(settings.Problems().empty()) << settings.Problems().front();
  EXPECT_EQ(settings.String("adServerBaseUrl"), server.BaseUrl());
  EXPECT_EQ(settings.String("feedUrlTemplate"), server.FeedUrlTemplate());
  EXPECT_EQ(settings.Int("androidTindrelId"), 417);
}

// Whatever the game asks the server for today, it asks on the paths the server
// serves, and a feed query it sends decrypts.
TEST_F(AdServerRunTest, TheGameRunsAgainstTheServer) {
  AdServerProcess server;
  const auto settings = server.WriteGameSettings(_folder.Path());
  const ProgramRun run = ProgramRun::Start(_folder / "run", "--no-render --seed 3 --scene game --settings '" +
                                                                settings.string() + "'",
                                           "wait-until screen == MainMenu 10\nwait 1\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u);
  // The game has exited by now, so its requests come before Settle's own in the pipe and their
  // lines are in Lines() afterwards.
  server.Settle();
  for (const json& line : server.Lines()) {
    // Settle's own request goes to /control, which the game does not use, so that path is left
    // out.
    if (line.value("event", "") != "request" || line.value("path", "") == "/control") continue;
    EXPECT_NE(line["endpoint"], nullptr) << line.dump();
  }
  // Looks for the start of the message that the wrong key produced above, here for whichever path
  // it names.
  EXPECT_EQ(server.ErrorText().find("400 for"), std::string::npos) << server.ErrorText();
}

}  // namespace
