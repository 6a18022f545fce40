// The cross-promotion button against a small local server standing in for the
// studio's ad server: the list's merge rules, the ids the player pressed, the
// age gate, failed requests and icons, the press itself and the iPhone's store
// links. The button is the game's own prefab on a main menu stand-in.
#include "game/ads/ui_marketing_controller.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/dump_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/random.h"
#include "engine/net/network_system.h"
#include "engine/platform/application.h"
#include "engine/platform/reachability.h"
#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "game/privacy/analytics_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/scenes/cross_promotion_prefab.h"
#include "game/scenes/game_scene_controllers.h"
#include "game/services/save/save_game_controller.h"
#include "tests/game/ui/screens/screen_fixture.h"
#include "tests/support/local_http_server.h"

namespace {

using namespace std::literals;
using game::UIMarketingController;
using screentest::UIType;
using testsupport::LocalHttpServer;
using Route = LocalHttpServer::Route;

// Runs the cross-promotion controller from list request to opened link, with real HTTP requests to
// a server on this machine. Serve lays out the list and the icons, Start wakes the controller, the
// waiting helpers step frames until the answers are in, DisplayCrossPromotion shows the button and
// Press clicks it; Shown reads the ids on screen. Settings and platform flavour are shared by the
// whole process, so they have to be right before Start, and MarketingTest resets them afterwards.
// The link rules near the end are tested without an engine.
constexpr std::int32_t kOwnId = 5;
// Holds kOwnId in its query, so the two have to change together; a mismatch would leave the list
// request without its route.
constexpr const char* kListTarget = "/crosspromotion?pid=5";

// A 2 x 2 RGBA PNG.
constexpr std::string_view kIconPng =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00"
    "\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x42\xff\x19\x60\x0c\x00"
    "\x43\xce\x07\xf9\x58\xed\x66\xa0\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv;

struct Game {
  std::int32_t pid;
  std::string redirect;
};

std::vector<engine::Reachability::InterfaceAddress> Wired() {
  engine::Reachability::InterfaceAddress wired{.interfaceName = "eth0", .flags = 0x1 | 0x40, .family = 2};
  wired.address = {192, 0, 2, 2};
  return {wired};
}
std::vector<engine::Reachability::InterfaceAddress> NoNetwork() { return {}; }

class MarketingTest : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    UseSettings(kOwnId);
  }
  void TearDown() override {
    ScreenTest::TearDown();
    engine::Settings::SetCurrent(engine::Settings());
    engine::Application::SetPlatformFlavour(engine::Application::PlatformFlavourType::Android);
  }

  // The iPhone's id is set 1000 higher, 1005 for 5, so that the list address shows which of the
  // two was used.
  void UseSettings(std::int32_t ownId) {
    engine::Settings settings;
    ASSERT_TRUE(settings.Set("adServerBaseUrl", _server.Url("/")).Ok());
    ASSERT_TRUE(settings.Set("androidTindrelId", std::int64_t{ownId}).Ok());
    ASSERT_TRUE(settings.Set("iOSTindrelId", std::int64_t{ownId + 1000}).Ok());
    // The store the promoted games' pages are on.
    ASSERT_TRUE(settings.Set("androidStoreHost", std::string("a.example")).Ok());
    engine::Settings::SetCurrent(std::move(settings));
  }

  // The answer to the list request, each game's icon served under its id.
  void Serve(const std::vector<Game>& games) {
    // Built in the order given and with repeats kept, because order and repeats are what the merge
    // works on. The redirect goes into the JSON unescaped, so it must hold no quote or backslash.
    std::string list;
    for (const Game& game : games) {
      if (!list.empty()) list += ",";
      list += fmt::format(R"({{"Pid": {}, "ImageURL": "{}", "RedirectURL": "{}"}})", game.pid, IconUrl(game.pid),
                          game.redirect);
      _server.SetRoute(IconTarget(game.pid), Route::Ok(std::string(kIconPng)));
    }
    _server.SetRoute(kListTarget, Route::Ok(fmt::format(R"({{"CrossPromotionGameDataList": [{}]}})", list)));
  }
  static std::string IconTarget(std::int32_t pid) { return fmt::format("/icons/{}.png", pid); }
  std::string IconUrl(std::int32_t pid) const { return _server.Url(IconTarget(pid)); }

  // The screen stack on the main menu, the save record with `pressed` (none:
  // as the data folder has it), and the marketing controller with its button,
  // woken with the network `reachable`.
  void Start(std::vector<std::int32_t> pressed = {}, bool reachable = true, std::vector<std::int32_t> prefilled = {}) {
    _engine->SetService(
        std::make_unique<engine::Reachability>(reachable ? &Wired : &NoNetwork, std::chrono::milliseconds(0)));
    // Records the address in place of opening it, and reports success to the caller.
    engine::Application::SetUrlOpener([this](const std::string& url) {
      _opened.push_back(url);
      return true;
    });
    Build();
    // An empty argument leaves the record untouched. Writing the empty list instead would wipe the
    // pressed ids that a second run in the same test has read back from disk.
    if (!pressed.empty()) game::SaveGameController::Instance->SaveGameData().CrossPromotionUsedPidList = pressed;
    {
      // Nothing wakes before the brace closes, so the prefilled list and the button are there when
      // the controller starts.
      engine::DeferAwakeScope asSceneBuilding;
      engine::GameObject::Create("Analytics Controller").AddComponent<game::AnalyticsController>();
      _privacy = &engine::GameObject::Create("Privacy Controller").AddComponent<game::UIPrivacyController>();
      _marketing = &engine::GameObject::Create(game::GameSceneControllers::kMarketingControllerObject)
                        .AddComponent<UIMarketingController>();
      _marketing->_pidList = std::move(prefilled);
      auto& menuContent = *ScreenOf(UIType::MainMenu).transform().Find("Content");
      _button = &game::CrossPromotionPrefab::Build(dynamic_cast<engine::RectTransform&>(menuContent), *_controller);
    }
    Stack({UIType::MainMenu});
    Step();
  }

  // Steps frames until `done` holds; the server answers in real time, so a
  // broken run gives up after a generous while instead of hanging.
  template <class Condition>
  bool StepUntil(Condition done) {
    // Real time and not frames sets the limit, as the server's speed does not follow the frame
    // count.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The whole target has to match, query included. True means the request arrived, not that its
  // answer was taken, which is why the failure tests go on to WaitForQuiet.
  bool Served(const std::string& target) const {
    for (const auto& request : _server.Requests())
      if (request.target == target) return true;
    return false;
  }
  bool WaitForIcon() {
    return StepUntil([&] { return _marketing->CrossPromotionGameLoaded(); });
  }
  bool WaitForList() {
    return StepUntil([&] { return _marketing->CrossPromotionData().has_value(); });
  }
  // The list answered and the first pick's icon in.
  void WaitUntilReady() {
    // The list comes first because the icon asked for belongs to a game picked from it. A failed
    // ASSERT leaves this helper alone; the calling test runs on.
    ASSERT_TRUE(WaitForList());
    ASSERT_TRUE(WaitForIcon());
  }
  // Every request sent so far has been answered and the answers taken.
  bool WaitForQuiet() {
    // No active request is also the state before the first one is sent, so callers first wait for
    // the list or for a served target. The two frames afterwards let the controller take what came
    // in last.
    bool quiet = StepUntil(
        [] { return engine::Engine::Current().Service<engine::NetworkSystem>().Client().ActiveCount() == 0; });
    Step(2);
    return quiet;
  }
  // A JSON list of ids: [3] with game 3 on screen, [] with nothing.
  std::string Shown() { return engine::DumpRegistry::Current().Read("crossPromotion")->ToJson(); }
  void Press() { _button->GetComponent<engine::Button>()->OnClick().Invoke(); }

  LocalHttpServer _server;
  UIMarketingController* _marketing = nullptr;
  game::UIPrivacyController* _privacy = nullptr;
  engine::GameObject* _button = nullptr;
  std::vector<std::string> _opened;
};

// --- the list ---

struct MergeCase {
  const char* name;
  std::vector<Game> answer;
  std::vector<std::int32_t> prefilled;
  std::vector<std::int32_t> pidList;
  // What is left to pick from once repeats, the own id and pressed ids are out.
  std::vector<std::int32_t> available;
};

// Test output names the case, not its bytes.
void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }

class MarketingMergeTest : public MarketingTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MarketingMergeTest, ListIsAscendingWithoutRepeatsOrOwnId) {
  const MergeCase& c = GetParam();
  Serve(c.answer);
  Start({}, true, c.prefilled);
  ASSERT_TRUE(WaitForList());
  EXPECT_EQ(_marketing->PidList(), c.pidList);
  EXPECT_EQ(_marketing->AvailablePidList(), c.available);
}

// Worked through: 7, 3, 7 gives 3, 7; the own id 5 sent twice beside 9 gives 9, whose empty link
// does not remove it. Prefilled 4 and 2 met by an answered 4 give 2, 4, 4, as repeats are dropped
// within the answer but not against the prefilled ids, while the available list is 2, 4. The case
// name doubles as the test's name, so it may hold letters, digits and underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, MarketingMergeTest,
    ::testing::Values(
        MergeCase{"RepeatedIdKeptOnce",
                  {{7, "https://a.example/7"}, {3, "https://a.example/3"}, {7, "https://b.example/7"}},
                  {},
                  {3, 7},
                  {3, 7}},
        MergeCase{"OwnIdRemoved", {{kOwnId, "https://a.example/own"}, {3, "https://a.example/3"}}, {}, {3}, {3}},
        MergeCase{"OwnIdRemovedEveryTime",
                  {{kOwnId, "https://a.example/own"}, {kOwnId, "https://a.example/o"}, {9, ""}},
                  {},
                  {9},
                  {9}},
        MergeCase{"PrefilledIdWithoutDataStaysOnce", {{4, "https://a.example/4"}}, {4, 2}, {2, 4, 4}, {2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both entries share id and icon, so the address opened is the one thing that tells which was
// kept.
TEST_F(MarketingTest, FirstEntryOfARepeatedIdIsTheOneOpened) {
  Serve({{7, "https://a.example/first/7"}, {7, "https://a.example/second/7"}});
  Start();
  WaitUntilReady();
  _marketing->DisplayCrossPromotion();
  ASSERT_EQ(Shown(), "[7]");
  Press();
  EXPECT_EQ(_opened, std::vector<std::string>{"https://a.example/first/7"});
}

// A promoted game's page opens only on a store the settings name.
TEST_F(MarketingTest, OnlyAStorePageOpens) {
  // The link is judged by its scheme and host. Upper case in the host makes no difference; plain
  // http and mailto are refused; a store name before an @ is a user name and not the host, and a
  // host that merely begins with the store's name is another host. The App Store's host passes
  // although UseSettings does not set it.
  struct Case {
    const char* redirect;
    bool opens;
  } const cases[] = {
      {"https://a.example/store/3", true},
      {"https://A.EXAMPLE/store/3", true},
      {"https://apps.apple.com/app/id3", true},
      {"https://evil.example/store/3", false},
      {"http://a.example/store/3", false},
      {"https://a.example@evil.example/store/3", false},
      {"https://a.example.evil.example/store/3", false},
      {"mailto:someone@a.example?subject=hi", false},
  };
  // A pressed id is saved and never shown again: each case promotes a game of its own.
  std::int32_t pid = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.redirect);
    NewEngine();
    UseSettings(kOwnId);
    _opened.clear();
    ++pid;
    Serve({{pid, c.redirect}});
    Start();
    WaitUntilReady();
    _marketing->DisplayCrossPromotion();
    ASSERT_EQ(Shown(), fmt::format("[{}]", pid));
    Press();
    // The button shows in both kinds of case; a refused link makes itself felt only at the press.
    EXPECT_EQ(_opened.size(), c.opens ? 1u : 0u);
  }
}

// An answer longer than any studio's list is cut; the games it keeps merge as usual.
TEST_F(MarketingTest, AnOverlongListIsCut) {
  std::vector<Game> games;
  // Ids run down from 100000 to 99001, so the games kept from the front of the answer are the
  // highest ones. If the limit were 100, the ascending list would run from 99901 to 100000, which
  // is the 100'000 - kept + 1 below. The limit has to stay under 1000 for a cut to happen at all.
  for (std::int32_t pid = 100'000; pid > 100'000 - 1000; --pid) games.push_back({pid, "https://a.example/x"});
  Serve(games);
  Start();
  ASSERT_TRUE(WaitForList());
  ASSERT_EQ(_marketing->PidList().size(), UIMarketingController::kMaxPromotedGames);
  const auto kept = static_cast<std::int32_t>(UIMarketingController::kMaxPromotedGames);
  EXPECT_EQ(_marketing->PidList().front(), 100'000 - kept + 1);
  EXPECT_EQ(_marketing->PidList().back(), 100'000);
  EXPECT_EQ(_marketing->AvailablePidList(), _marketing->PidList());
}

// A failed or unreadable answer leaves the list as it was, and nothing shows.
struct FailedAnswerCase {
  const char* name;
  Route route;
};

// Test output names the case, not its bytes.
void PrintTo(const FailedAnswerCase& c, std::ostream* out) { *out << c.name; }

class MarketingFailedAnswerTest : public MarketingTest, public ::testing::WithParamInterface<FailedAnswerCase> {};

TEST_P(MarketingFailedAnswerTest, ListStaysAsItWas) {
  _server.SetRoute(kListTarget, GetParam().route);
  // The prefilled 9 would show whether a failed answer cleared or changed the list. The available
  // list stays empty even so, as the merge that fills it has not run.
  Start({}, true, {9});
  ASSERT_TRUE(StepUntil([&] { return Served(kListTarget); }));
  ASSERT_TRUE(WaitForQuiet());
  EXPECT_FALSE(_marketing->CrossPromotionData().has_value());
  EXPECT_EQ(_marketing->PidList(), std::vector<std::int32_t>{9});
  EXPECT_TRUE(_marketing->AvailablePidList().empty());
  _marketing->DisplayCrossPromotion();
  EXPECT_EQ(Shown(), "[]");
}

// The 500 carries a well-formed list, so the status alone refuses it. The deep answer is balanced
// JSON with a valid game in it, its 50,000 brackets opened and closed again.
INSTANTIATE_TEST_SUITE_P(
    Failures, MarketingFailedAnswerTest,
    ::testing::Values(FailedAnswerCase{"ServerError", Route::Status(500, R"({"CrossPromotionGameDataList": []})")},
                      FailedAnswerCase{"NotJson", Route::Ok("<html>busy</html>")},
                      FailedAnswerCase{"WrongShape", Route::Ok(R"({"CrossPromotionGameDataList": 3})")},
                      FailedAnswerCase{"PidNotANumber",
                                       Route::Ok(R"({"CrossPromotionGameDataList": [{"Pid": "seven"}]})")},
                      // A member the record ignores, so only its depth refuses the answer.
                      FailedAnswerCase{"NestedTooDeeply",
                                       Route::Ok(R"({"CrossPromotionGameDataList": [{"Pid": 3}], "Extra": )" +
                                                 std::string(50'000, '[') + std::string(50'000, ']') + "}")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarketingTest, WithoutANetworkNothingIsAsked) {
  Serve({{3, "https://a.example/3"}});
  Start({}, false);
  Step(30);
  EXPECT_TRUE(_server.Requests().empty());
  _marketing->DisplayCrossPromotion();
  EXPECT_EQ(Shown(), "[]");
}

// --- showing ---

TEST_F(MarketingTest, ShowsOnTheMainMenuOnlyOnceTheIconIsIn) {
  Serve({{3, "https://a.example/3"}});
  Start();
  WaitUntilReady();
  // The shop covers the main menu, so the same call that shows the button after the pop does
  // nothing here, though the icon is in.
  Stack({UIType::Shop});
  _marketing->DisplayCrossPromotion();
  EXPECT_EQ(Shown(), "[]");
  _controller->PopUI();
  _marketing->DisplayCrossPromotion();
  EXPECT_EQ(Shown(), "[3]");
  EXPECT_TRUE(_button->ActiveSelf());
  EXPECT_EQ(game::AnalyticsController::Instance->LastSent(), "UIMarketingCrossPromotionSaw");
  // A tenth of a second past the show time, so the button rests at its end, y 48. Hiding puts it
  // back to y -170 within the call, with no frame stepped.
  StepSeconds(UIMarketingController::kShowSeconds + 0.1);
  EXPECT_FLOAT_EQ(_button->rectTransform()->AnchoredPosition().y, 48.0f);
  _marketing->HideCrossPromotion();
  EXPECT_EQ(Shown(), "[]");
  EXPECT_FALSE(_button->ActiveSelf());
  EXPECT_FLOAT_EQ(_button->rectTransform()->AnchoredPosition().y, -170.0f);
}

TEST_F(MarketingTest, UnderThirteenTheListAndIconsComeButTheButtonNeverShows) {
  Serve({{3, "https://a.example/3"}});
  Start();
  // Set after the start but before the answers are awaited: the age does not stop the downloads,
  // and it is DisplayCrossPromotion that shows nothing.
  _privacy->SetAgeRange(game::UIPrivacyController::AgeRangeType::YoungerThanThirteen);
  WaitUntilReady();
  EXPECT_TRUE(Served(kListTarget));
  EXPECT_TRUE(Served(IconTarget(3)));
  _marketing->DisplayCrossPromotion();
  EXPECT_EQ(Shown(), "[]");
  EXPECT_FALSE(_button->ActiveSelf());
}

// The 2 x 2 icon's header claiming 24000 x 24000 pixels.
std::string HugePng() {
  // In a PNG the width follows 8 signature bytes and the 4-byte length and type of the first
  // chunk, so it starts at byte 16 and the height at 20. Both are big-endian, and 0x5dc0 is 24000.
  // At 4 bytes a pixel such a picture would unpack to about 2.3 GB. The length 4 is given because
  // the bytes begin with zeros, which would end a plain C string.
  std::string png(kIconPng);
  const std::string side("\x00\x00\x5d\xc0", 4);
  png.replace(16, 4, side);
  png.replace(20, 4, side);
  return png;
}

struct FailedIconCase {
  const char* name;
  Route route;
};

// Test output names the case, not its bytes.
void PrintTo(const FailedIconCase& c, std::ostream* out) { *out << c.name; }

class MarketingFailedIconTest : public MarketingTest, public ::testing::WithParamInterface<FailedIconCase> {};

TEST_P(MarketingFailedIconTest, ButtonStaysHidden) {
  Serve({{3, "https://a.example/3"}});
  // Replaces the good icon route that Serve has just set, so it has to come second.
  _server.SetRoute(IconTarget(3), GetParam().route);
  Start();
  ASSERT_TRUE(StepUntil([&] { return Served(IconTarget(3)); }));
  ASSERT_TRUE(WaitForQuiet());
  EXPECT_FALSE(_marketing->CrossPromotionGameLoaded());
  _marketing->DisplayCrossPromotion();
  EXPECT_EQ(Shown(), "[]");
  EXPECT_FALSE(_button->ActiveSelf());
}

// The refusals cover a missing file, bytes that are no picture, an SVG, a GIF and a PNG whose
// header names too large a size. The GIF's length of 10 is given because its bytes hold zeros.
INSTANTIATE_TEST_SUITE_P(Failures, MarketingFailedIconTest,
                         ::testing::Values(FailedIconCase{"Missing", Route::Status(404)},
                                           FailedIconCase{"NotAPicture", Route::Ok("GIF? no")},
                                           FailedIconCase{"SvgClaimingAHugePicture",
                                                          Route::Ok(R"(<svg width="24000" height="24000"/>)")},
                                           FailedIconCase{"Gif", Route::Ok(std::string("GIF89a\x01\x00\x01\x00", 10))},
                                           FailedIconCase{"PngClaimingAHugePicture", Route::Ok(HugePng())}),
                         [](const auto& info) { return std::string(info.param.name); });

// The answer comes in at whatever frame the server and the network thread make it: a
// pick from the game's random stream there would change the song being played.
TEST_F(MarketingTest, TheAnswerAndThePickLeaveTheGamesRandomStreamAsItWas) {
  Serve({{3, "https://a.example/3"}, {7, "https://a.example/7"}});
  Start();
  // Read after Start, so that draws made while the world is built do not count. With two games on
  // the list the pick is a real choice, and taking it from this stream would change the count.
  const std::uint64_t draws = engine::Random::DrawCount();
  const std::uint64_t digest = engine::Random::DrawDigest();
  WaitUntilReady();
  ASSERT_TRUE(_marketing->SelectedCrossPromotionGameData().has_value());
  EXPECT_EQ(engine::Random::DrawCount(), draws);
  EXPECT_EQ(engine::Random::DrawDigest(), digest);
}

// --- pressing ---

TEST_F(MarketingTest, PressOpensTheLinkRemembersTheIdAndPicksAnother) {
  Serve({{3, "https://a.example/3"}, {7, "https://a.example/7"}});
  Start();
  WaitUntilReady();
  _marketing->DisplayCrossPromotion();
  const std::int32_t first = _marketing->SelectedCrossPromotionGameData()->Pid;
  const std::int32_t other = first == 3 ? 7 : 3;
  Press();
  EXPECT_EQ(_opened, std::vector<std::string>{fmt::format("https://a.example/{}", first)});
  EXPECT_EQ(game::SaveGameController::Instance->SaveGameData().CrossPromotionUsedPidList,
            std::vector<std::int32_t>{first});
  EXPECT_EQ(_marketing->AvailablePidList(), std::vector<std::int32_t>{other});
  EXPECT_EQ(game::AnalyticsController::Instance->LastSent(), "UIMarketingCrossPromotionClicked");
  EXPECT_EQ(Shown(), "[]");
  // The press has already chosen the other game, but the button cannot show until that game's icon
  // has come as well.
  ASSERT_TRUE(WaitForIcon());
  _marketing->DisplayCrossPromotion();
  EXPECT_EQ(Shown(), fmt::format("[{}]", other));
}

TEST_F(MarketingTest, PressedIdsNeverComeBackAfterARestart) {
  Serve({{3, "https://a.example/3"}, {7, "https://a.example/7"}});
  Start({3});
  WaitUntilReady();
  EXPECT_EQ(_marketing->AvailablePidList(), std::vector<std::int32_t>{7});
  _marketing->DisplayCrossPromotion();
  ASSERT_EQ(Shown(), "[7]");
  Press();
  // The record goes to disk; the next run reads it back.
  NewEngine();
  // Called without ids, so the record from disk stands, with 3 and 7 in the order they were
  // pressed. No icon is awaited, as nothing is left to pick.
  Start();
  ASSERT_TRUE(WaitForList());
  ASSERT_TRUE(WaitForQuiet());
  EXPECT_EQ(game::SaveGameController::Instance->SaveGameData().CrossPromotionUsedPidList,
            (std::vector<std::int32_t>{3, 7}));
  EXPECT_TRUE(_marketing->AvailablePidList().empty());
  _marketing->DisplayCrossPromotion();
  EXPECT_EQ(Shown(), "[]");
}

TEST_F(MarketingTest, WhenEveryGameWasPressedTheButtonNeverShows) {
  Serve({{3, "https://a.example/3"}, {7, "https://a.example/7"}});
  Start({7, 3});
  ASSERT_TRUE(WaitForList());
  ASSERT_TRUE(WaitForQuiet());
  EXPECT_TRUE(_marketing->AvailablePidList().empty());
  EXPECT_FALSE(_marketing->CrossPromotionGameLoaded());
  _marketing->DisplayCrossPromotion();
  EXPECT_EQ(Shown(), "[]");
}

TEST_F(MarketingTest, PressingTheLastGameLeavesNothingOnScreen) {
  Serve({{3, "https://a.example/3"}});
  Start();
  WaitUntilReady();
  _marketing->DisplayCrossPromotion();
  ASSERT_EQ(Shown(), "[3]");
  Press();
  EXPECT_EQ(Shown(), "[]");
  EXPECT_FALSE(_marketing->CrossPromotionDisplayed());
  // With no game left to pick, updating, hiding and showing in turn have nothing to work on and
  // must leave the screen empty.
  _marketing->UpdateCrossPromotionGame();
  _marketing->HideCrossPromotion();
  _marketing->DisplayCrossPromotion();
  EXPECT_EQ(Shown(), "[]");
}

TEST_F(MarketingTest, OnAnIPhoneTheListIsAskedForTheIPhoneId) {
  engine::Application::SetPlatformFlavour(engine::Application::PlatformFlavourType::IPhone);
  // A static call builds the address when asked, so a changed flavour counts at once and no
  // controller has to be started.
  EXPECT_EQ(UIMarketingController::CrossPromotionListUrl(),
            _server.Url(fmt::format("/crosspromotion?pid={}", kOwnId + 1000)));
  engine::Application::SetPlatformFlavour(engine::Application::PlatformFlavourType::Android);
  EXPECT_EQ(UIMarketingController::CrossPromotionListUrl(), _server.Url(kListTarget));
}

// --- store links ---

struct RedirectCase {
  const char* name;
  bool iPhone;
  std::string url;
  std::string opened;
};

// Test output names the case, not its bytes.
void PrintTo(const RedirectCase& c, std::ostream* out) { *out << c.name; }

class RedirectUrlTest : public ::testing::TestWithParam<RedirectCase> {};

// The mark ?mt=8 goes before each &utm_campaign. With no ampersand at all it is appended, with
// ampersands but no campaign the link stays as it is, and a link that already has the mark is not
// marked twice. Empty links and Android's are returned unchanged.
TEST_P(RedirectUrlTest, IPhoneLinksGetTheAppStoreMark) {
  EXPECT_EQ(UIMarketingController::RedirectUrlForPlatform(GetParam().url, GetParam().iPhone), GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Links, RedirectUrlTest,
    ::testing::Values(RedirectCase{"CampaignGetsMarkBeforeIt", true,
                                   "https://apps.apple.com/app/id12&utm_campaign=promo",
                                   "https://apps.apple.com/app/id12?mt=8&utm_campaign=promo"},
                      RedirectCase{"EveryCampaignMarked", true, "https://s.example/a&utm_campaign=x&utm_campaign=y",
                                   "https://s.example/a?mt=8&utm_campaign=x?mt=8&utm_campaign=y"},
                      RedirectCase{"AmpersandWithoutCampaignUntouched", true, "https://s.example/a?x=1&y=2",
                                   "https://s.example/a?x=1&y=2"},
                      RedirectCase{"NoAmpersandGetsMarkAppended", true, "https://apps.apple.com/app/id12",
                                   "https://apps.apple.com/app/id12?mt=8"},
                      RedirectCase{"AlreadyMarked", true, "https://apps.apple.com/app/id12?mt=8&utm_campaign=promo",
                                   "https://apps.apple.com/app/id12?mt=8&utm_campaign=promo"},
                      RedirectCase{"EmptyStaysEmpty", true, "", ""},
                      RedirectCase{"AndroidAsReceived", false,
                                   "https://play.google.com/store/apps/details?id=a&utm_campaign=promo",
                                   "https://play.google.com/store/apps/details?id=a&utm_campaign=promo"},
                      RedirectCase{"AndroidWithoutAmpersand", false, "https://apps.apple.com/app/id12",
                                   "https://apps.apple.com/app/id12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarketingTest, IPhonePressOpensTheMarkedLink) {
  engine::Application::SetPlatformFlavour(engine::Application::PlatformFlavourType::IPhone);
  // UseSettings adds 1000 for the iPhone, so passing 5 - 1000 = -995 makes its id 5. It has to run
  // before Start, which wakes the controller that asks for the list.
  UseSettings(kOwnId - 1000);  // the iPhone id is then kOwnId, the list's target
  Serve({{3, "https://apps.apple.com/app/id3&utm_campaign=promo"}});
  Start();
  WaitUntilReady();
  _marketing->DisplayCrossPromotion();
  Press();
  // The mark is added before the address reaches the opener, and the link still counts as a store
  // page.
  EXPECT_EQ(_opened, std::vector<std::string>{"https://apps.apple.com/app/id3?mt=8&utm_campaign=promo"});
}

}  // namespace
