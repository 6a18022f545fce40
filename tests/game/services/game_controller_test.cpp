// The game controller: coins and score through one place with each
// operation's save behaviour and label refresh, the score feeding the score
// missions, the frame-rate policy, vibration, the camera shake's ignore rule,
// the rate link per platform, the number text, the editor's store addresses
// and the dump fields.
#include "game/services/game_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/data_assets.h"
#include "engine/core/dump_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/format/clock.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/json_record.h"
#include "engine/platform/settings.h"
#include "engine/platform/text_file.h"
#include "engine/platform/vibration.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "game/progression/mission_asset.h"
#include "game/progression/mission_controller.h"
#include "game/services/asset_controller.h"
#include "game/services/game_controller_asset.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/widgets/ui_view_coin.h"
#include "game/ui/widgets/ui_view_score.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using game::GameController;

// Runs the controller in a bare engine with a save record in a temporary folder. SetUp creates
// only the save controller, so a test can fill the record, the settings or the data assets first
// and then call StartController, which wires the labels and runs the first frame.
class GameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DataFolder::SetOverride(_folder.Path());
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = 3, .echoLogToConsole = false});
    engine::GameObject::Create("SaveGameController").AddComponent<game::SaveGameController>();
  }
  void TearDown() override {
    // The engine goes first, while the data folder still points at the temporary one, so a save
    // still being written lands there. The lines after it put back static state that the next test
    // would inherit.
    _engine.reset();
    engine::Settings::SetCurrent(engine::Settings());
    engine::Application::SetPlatformFlavour(engine::Application::PlatformFlavourType::Android);
    engine::Application::SetUrlOpener({});
    engine::DataFolder::SetOverride({});
  }

  // The controller with both labels, started.
  GameController& StartController() {
    auto& coinObject = engine::GameObject::CreateUI("Coin Text");
    auto& coin = coinObject.AddComponent<game::UIViewCoin>();
    coin._coinText = coinObject.AddComponent<engine::Label>();
    auto& scoreObject = engine::GameObject::CreateUI("Score Text");
    auto& score = scoreObject.AddComponent<game::UIViewScore>();
    score._scoreText = scoreObject.AddComponent<engine::Label>();
    auto& controller = engine::GameObject::Create("GameController").AddComponent<GameController>();
    // The views are wired before the first step, so the controller already has them when it
    // starts.
    controller._uiViewCoin = coin;
    controller._uiViewScore = score;
    _engine->Step(1.0 / 60.0);
    return controller;
  }

  game::SaveGameData& Save() { return game::SaveGameController::Instance->SaveGameData(); }
  // The record as the file holds it once the saves asked for so far are written.
  game::SaveGameData OnDisk() {
    // The file may lag behind the record until the saves asked for are written; reading it without
    // this wait could find the total from before.
    game::SaveGameController::Instance->WaitUntilSaved();
    auto text = engine::TextFile::Read(_folder.Path() / "GameData.dat");
    EXPECT_TRUE(text.Ok());
    // A file that cannot be read becomes an empty record, so the test reports the failure and goes
    // on.
    auto record = engine::JsonRecord::FromText<game::SaveGameData>(text.Ok() ? text.Value() : "{}");
    EXPECT_TRUE(record.Ok());
    return record.Ok() ? record.Value() : game::SaveGameData{};
  }
  std::string Shown(const GameController& c, bool coin) {
    return coin ? c._uiViewCoin->_coinText->Text() : c._uiViewScore->_scoreText->Text();
  }

  testsupport::TempFolder _folder;
  testsupport::LogCapture _log;
  std::unique_ptr<engine::Engine> _engine;
};

TEST_F(GameControllerTest, CoinsAndScoreChangeThroughOnePlaceEachWithItsOwnSaving) {
  enum class Op { AddCoin, RemoveCoin, SetCoin, AddScore, SetScore };
  // Takes the total from before to after; saved tells whether the operation also writes the new
  // total to the file.
  struct Case {
    const char* name;
    Op op;
    int before;
    int amount;
    int after;
    bool saved;
  };
  // Totals stay between 0 and 999,999,999: 999,999,990 plus 12 would be 1,000,000,002 and stops at
  // the limit. Removing the least int would add 2,147,483,648, one more than an int can hold, so
  // the sum has to be worked out in something wider.
  const Case cases[] = {
      {"AddCoin", Op::AddCoin, 30, 12, 42, true},
      {"RemoveCoin", Op::RemoveCoin, 30, 20, 10, true},
      {"RemoveCoin floors at 0", Op::RemoveCoin, 30, 50, 0, true},
      {"SetCoin", Op::SetCoin, 30, 7, 7, true},
      {"SetCoin floors at 0", Op::SetCoin, 30, -4, 0, true},
      {"AddScore", Op::AddScore, 30, 9, 39, false},
      {"SetScore", Op::SetScore, 30, 120, 120, false},
      {"SetScore floors at 0", Op::SetScore, 30, -5, 0, false},
      // A loaded count may sit at the top: adding never wraps round to a negative total.
      {"AddCoin stops at the limit", Op::AddCoin, 999'999'990, 12, 999'999'999, true},
      {"AddCoin of the most an int holds", Op::AddCoin, 5, 2'147'483'647, 999'999'999, true},
      {"RemoveCoin of the least an int holds", Op::RemoveCoin, 5, -2'147'483'647 - 1, 999'999'999, true},
      {"AddScore stops at the limit", Op::AddScore, 999'999'999, 6, 999'999'999, false},
      {"AddScore of the most an int holds", Op::AddScore, 2, 2'147'483'647, 999'999'999, false},
  };
  GameController& controller = StartController();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool coins = c.op == Op::AddCoin || c.op == Op::RemoveCoin || c.op == Op::SetCoin;
    // Refers to the field in the live record, so it sets the starting total and later shows what
    // the operation made of it.
    int& value = coins ? Save().Coin : Save().Score;
    value = c.before;
    // Puts the starting total on disk, which is what tells the operations apart: after AddScore of
    // 9 the record holds 39 and the file still 30.
    game::SaveGameController::Instance->SaveGame();
    // A counting time of 0 makes the label show the new total at once, so no frame is stepped
    // before it is read.
    switch (c.op) {
      case Op::AddCoin:
        controller.AddCoin(c.amount, 0);
        break;
      case Op::RemoveCoin:
        controller.RemoveCoin(c.amount, 0);
        break;
      case Op::SetCoin:
        controller.SetCoin(c.amount, 0);
        break;
      case Op::AddScore:
        controller.AddScore(c.amount, 0);
        break;
      case Op::SetScore:
        controller.SetScore(c.amount, 0);
        break;
    }
    EXPECT_EQ(value, c.after);
    const game::SaveGameData disk = OnDisk();
    EXPECT_EQ(coins ? disk.Coin : disk.Score, c.saved ? c.after : c.before);
    EXPECT_EQ(Shown(controller, coins), GameController::NumberToStringCommaNumber(c.after))
        << "the label counted to the new total";
  }
}

TEST_F(GameControllerTest, TheLabelsCountOverTheGivenTime) {
  GameController& controller = StartController();
  controller.AddCoin(300, 0.5f);
  controller.AddScore(3000, 0.5f);
  EXPECT_EQ(Shown(controller, true), "0");
  // Thirty frames of a sixtieth make up the half second; before the first of them the labels still
  // read the old total.
  for (int frame = 0; frame < 30; ++frame) _engine->Step(1.0 / 60.0);
  EXPECT_EQ(Shown(controller, true), "300");
  EXPECT_EQ(Shown(controller, false), "3,000");
}

// "+N" shows beside the coins for the coins of a reward or a claim, after the
// total as it reads, while the game is paused too, and goes; coins gained
// otherwise (a caught coin) show none.
TEST_F(GameControllerTest, ACoinGainShowsPlusItsAmountBesideTheCoinsForAWhile) {
  GameController& controller = StartController();
  auto& gainObject = engine::GameObject::CreateUI("Coin Gain", &controller._uiViewCoin->transform());
  engine::Label& gain = gainObject.AddComponent<engine::Label>();
  // Hidden to begin with, so that its being active later can only come from the gain.
  gainObject.SetActive(false);
  controller._uiViewCoin->_gainText = gain;
  controller.AddCoin(5, 0.3f);
  _engine->Step(1.0 / 60.0);
  EXPECT_FALSE(gainObject.ActiveSelf()) << "a coin caught in play shows no gain";
  // Pausing sets the time scale to 0, so the label can only disappear below if its time runs on
  // the unscaled clock.
  controller.PauseGame();
  controller.ShowCoinGain(150);
  _engine->Step(1.0 / 60.0);
  EXPECT_TRUE(gainObject.ActiveSelf());
  EXPECT_EQ(gain.Text(), "+150");
  EXPECT_GT(gain.GetColor().a, 0.9f);
  const float seconds = controller._uiViewCoin->_gainSeconds;
  // Rounds the time down to whole frames and adds two: 1.5 seconds would give 90 + 2 = 92 frames,
  // just past the end.
  for (int frame = 0; frame < static_cast<int>(seconds * 60) + 2; ++frame) _engine->Step(1.0 / 60.0);
  EXPECT_FALSE(gainObject.ActiveSelf()) << "gone after its time, on real time";
  controller.ResumeGame();
}

TEST_F(GameControllerTest, TheScoreMissionsFollowTheScore) {
  game::MissionAsset asset;
  for (int i = 0; i < game::MissionController::kMissionCount; ++i) {
    game::MissionData record;
    record.MaxCounter = 100;
    asset.MissionDictionary.emplace(static_cast<game::MissionController::MissionType>(i), record);
  }
  asset.LastMissionType = game::MissionController::MissionType::Mission10;
  // Makes the fourth and sixth missions follow the score, counters 3 and 5 below; counter 4,
  // between them, belongs to a mission outside the group and has to stay at 0.
  asset.ScoreMissionTypeGroupList = {game::MissionController::MissionType::Mission4,
                                     game::MissionController::MissionType::Mission6};
  Save().GameLastPlayed = engine::Clock::Now().ToString();
  // The missions have to be in the data assets before the controllers that use them are created
  // and started.
  _engine->Service<engine::DataAssets>().Keep(std::make_shared<game::MissionAsset>(asset));
  engine::GameObject::Create("AssetController").AddComponent<game::AssetController>();
  engine::GameObject::Create("MissionController").AddComponent<game::MissionController>();
  GameController& controller = StartController();

  // The mission is given the total, not the gain: 40 and then 65 leave it at 65, where adding up
  // the reported totals would give 105.
  controller.AddScore(40, 0);
  controller.AddScore(25, 0);
  EXPECT_EQ(Save().MissionCounterArray[3], 65);
  EXPECT_EQ(Save().MissionCounterArray[5], 65);
  EXPECT_EQ(Save().MissionCounterArray[4], 0);
  controller.SetScore(0, 0);
  EXPECT_EQ(Save().MissionCounterArray[3], 65) << "setting the score reports nothing";
  // The score restarted from 0, so the counter drops from 65 to 5 with it.
  controller.AddScore(5, 0);
  EXPECT_EQ(Save().MissionCounterArray[3], 5) << "the counter is set to the score, not added";
}

TEST_F(GameControllerTest, TheFrameRatePolicyAppliesAtStart) {
  using Rate = GameController::TargetFrameRateType;
  // The uncapped case expects the 45 and 1 set before the start, values neither of the other rates
  // uses, which shows that it leaves both settings alone.
  struct Case {
    Rate rate;
    int fps;
    int vsync;
  };
  for (const Case& c : {Case{Rate::SixtyFramesPerSecond, 60, 0}, Case{Rate::ThirtyFramesPerSecond, 30, 2},
                        Case{Rate::Uncapped, 45, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.rate));
    // The policy is applied when the controller starts, so each rate needs an engine and a
    // controller of its own.
    TearDown();
    SetUp();
    engine::Application::SetTargetFrameRate(45);
    engine::Application::SetVSyncCount(1);
    game::GameControllerAsset asset;
    asset.TargetFrameRate = c.rate;
    asset.MultiTouchEnabled = false;
    _engine->Service<engine::DataAssets>().Keep(std::make_shared<game::GameControllerAsset>(asset));
    StartController();
    EXPECT_EQ(engine::Application::TargetFrameRate(), c.fps);
    EXPECT_EQ(engine::Application::VSyncCount(), c.vsync);
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    // The switch is static: left off, it would let the next round pass without the controller
    // doing anything, and would reach later tests.
    engine::Input::SetMultiTouchEnabled(true);
  }
}

TEST_F(GameControllerTest, VibrationFollowsTheSwitchOfTheSaveRecord) {
  GameController& controller = StartController();
  auto& motor = _engine->Service<engine::Vibration>();
  // The switch is on in a new record, so this call counts; the one after it is turned off does
  // not, which leaves the motor at 1.
  controller.Vibrate();
  Save().VibrateEnabled = false;
  controller.Vibrate();
  EXPECT_EQ(motor.Count(), 1u);
}

TEST_F(GameControllerTest, PauseAndResumeSetTheTimeScale) {
  GameController& controller = StartController();
  controller.PauseGame();
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  controller.ResumeGame();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameControllerTest, AShakeDuringARunningShakeIsIgnored) {
  // The shake moves the main camera, so a tagged one has to be there before it is asked for.
  auto& cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<engine::Camera>();
  GameController& controller = StartController();

  controller.ShakeCamera(0.5f, 1.0f, 10, 90);
  EXPECT_TRUE(controller.ShakingCamera());
  controller.ShakeCamera(5.0f, 1.0f, 10, 90);
  // Forty frames are about 0.67 seconds: past the end of the first shake at 0.5 and far short of
  // the 5 seconds asked for by the second, so a flag still set would mean that the second had
  // taken over.
  for (int frame = 0; frame < 40; ++frame) _engine->Step(1.0 / 60.0);
  EXPECT_FALSE(controller.ShakingCamera()) << "the first shake's end clears the flag; the second never ran";
  // The shake has to leave the camera where it found it.
  EXPECT_EQ(cameraObject.transform().LocalPosition().x, 0.0f);

  controller.ShakeCamera(0.5f, 1.0f, 10, 90);
  EXPECT_TRUE(controller.ShakingCamera()) << "after the end a new shake runs";
}

TEST_F(GameControllerTest, TheRateLinkOpensThePageOfThePlatform) {
  using Flavour = engine::Application::PlatformFlavourType;
  std::vector<std::string> opened;
  // Records the address in place of opening it, and returns true as an opener that succeeded does.
  engine::Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  int clicks = 0;
  GameController::playButtonClickHook = [&] { ++clicks; };
  GameController& controller = StartController();
  controller.SetAndroidURL("https://play.example.com/store/apps/details?id=com.studio.game");
  controller.SetIOSURL("https://apps.example.com/ca/app/game/id42?mt=8");
  struct Case {
    Flavour flavour;
    std::vector<std::string> opened;
  };
  // The editor uses the Android page, and the desktop opens nothing. On the iPhone the request to
  // write a review is joined with an ampersand, as the address already has a query.
  const Case cases[] = {
      {Flavour::Android, {"https://play.example.com/store/apps/details?id=com.studio.game"}},
      {Flavour::Editor, {"https://play.example.com/store/apps/details?id=com.studio.game"}},
      {Flavour::IPhone, {"https://apps.example.com/ca/app/game/id42?mt=8&action=write-review"}},
      {Flavour::Desktop, {}},
  };
  for (const Case& c : cases) {
    opened.clear();
    engine::Application::SetPlatformFlavour(c.flavour);
    controller.RateGame();
    EXPECT_EQ(opened, c.opened) << static_cast<int>(c.flavour);
  }
  // One click for each of the four platforms, the desktop included, where no page opens.
  EXPECT_EQ(clicks, 4) << "every press clicks";
  // The hook is static and refers to the local counter, and TearDown does not clear it, so it has
  // to go before the counter does.
  GameController::playButtonClickHook = nullptr;
}

TEST_F(GameControllerTest, TheEditorsCheckMakesBothStorePagesFromTheProjectFolder) {
  // The number at the end of the iOS address comes from this setting, so it is set before the
  // controller starts.
  ASSERT_TRUE(engine::Settings::Current().Set("appleId", std::int64_t{1234567}).Ok());
  GameController& controller = StartController();
  // The project's name is the folder above Assets. For Android it is put in lower case and loses
  // its hyphen and space, giving mysonggame; for iOS the space becomes a hyphen, giving
  // my-song-game.
  controller.OnValidate("/home/dev/My-Song Game/Assets");
  EXPECT_EQ(controller.AndroidURL(), "https://play.google.com/store/apps/details?id=com.velmoragames.mysonggame");
  EXPECT_EQ(controller.IOSURL(), "https://apps.apple.com/ca/app/my-song-game/id1234567?mt=8");
  EXPECT_EQ(controller.AppleID(), 1234567);
}

TEST_F(GameControllerTest, SettingsGiveTheBuildTypeAndTheStorePages) {
  struct Case {
    const char* setting;
    GameController::BuildType build;
    const char* dumped;
  };
  for (const Case& c : {Case{"debug", GameController::BuildType::DebugBuild, "DebugBuild"},
                        Case{"qa", GameController::BuildType::QABuild, "QABuild"},
                        Case{"publish", GameController::BuildType::PublishBuild, "PublishBuild"}}) {
    // TearDown also resets the settings, so the build type has to be set after this pair and
    // before the controller starts.
    TearDown();
    SetUp();
    ASSERT_TRUE(engine::Settings::Current().Set("buildType", std::string(c.setting)).Ok());
    GameController& controller = StartController();
    EXPECT_EQ(controller.Build(), c.build);
    EXPECT_EQ(engine::DumpRegistry::Current().Read("build")->AsString(), c.dumped);
    EXPECT_EQ(controller.AndroidURL(), engine::Settings::Current().String("androidStoreUrl"));
    EXPECT_EQ(controller.IOSURL(), engine::Settings::Current().String("iOSStoreUrl"));
  }
}

TEST_F(GameControllerTest, TheDumpShowsTheSavedTotalsAndTheRunMode) {
  // Three different totals, so that a field reading the wrong one shows up.
  Save().Coin = 12;
  Save().Score = 340;
  Save().HighScore = 900;
  StartController();
  auto& fields = engine::DumpRegistry::Current();
  EXPECT_EQ(fields.Read("coins")->AsNumber(), 12);
  EXPECT_EQ(fields.Read("score")->AsNumber(), 340);
  EXPECT_EQ(fields.Read("highScore")->AsNumber(), 900);
  EXPECT_FALSE(fields.Read("hacked")->AsBool());
  EXPECT_EQ(fields.Read("platform")->AsString(), "Android");
}

TEST_F(GameControllerTest, TheCountersOfTheRunStartAtZeroAndReset) {
  GameController& controller = StartController();
  // Two plays against one game over, so that a mix-up of the two counters would be seen.
  controller.IncrementGamePlayCounter();
  controller.IncrementGamePlayCounter();
  controller.IncrementGameOverCounter();
  EXPECT_EQ(controller.GamePlayCounter(), 2);
  EXPECT_EQ(controller.GameOverCounter(), 1);
  controller.ResetGameCounters();
  EXPECT_EQ(controller.GamePlayCounter(), 0);
  EXPECT_EQ(controller.GameOverCounter(), 0);
}

// Needs no engine, as the function is static and works on the number alone. 999 and 1000 lie on
// either side of the first comma, and -45210 shows that the sign is not counted as a digit.
TEST(GameControllerNumberTest, NumbersShowWithThousandsSeparators) {
  struct Case {
    long long number;
    const char* text;
  };
  for (const Case& c :
       {Case{1234567, "1,234,567"}, Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{-45210, "-45,210"}}) {
    EXPECT_EQ(GameController::NumberToStringCommaNumber(c.number), c.text);
  }
}

}  // namespace
