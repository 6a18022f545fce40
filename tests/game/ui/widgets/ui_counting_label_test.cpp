// The coin and score labels counting to the save record's totals: the steps
// frame by frame, a request replacing a running count, counting down, a pause,
// an immediate count, and the first text with thousands separators.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/label.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/widgets/ui_view_coin.h"
#include "game/ui/widgets/ui_view_score.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs the labels against a save controller working in a temporary folder, in frames of 0.1 s, so
// a count of 0.3 s takes three frames and each text on the way can be foretold. A test writes a
// total to the save record, asks the view to update, then steps the engine and collects the texts.
// The request carries only a duration and the target is read from the record, so the record must
// be written first.
constexpr double kFrame = 0.1;

class CountingLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the engine and the controller exist, so that neither starts out on the real data
    // folder.
    engine::DataFolder::SetOverride(_folder.Path());
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = 3, .echoLogToConsole = false});
    engine::GameObject::Create("SaveGameController").AddComponent<game::SaveGameController>();
  }
  void TearDown() override {
    // The engine goes first, while the override still points at the temporary folder.
    _engine.reset();
    engine::DataFolder::SetOverride({});
  }

  game::SaveGameData& Save() { return game::SaveGameController::Instance->SaveGameData(); }

  // A coin label on its own object, started (its first frame has run).
  game::UIViewCoin& CoinLabel() {
    engine::GameObject& object = engine::GameObject::CreateUI("Coin Text");
    auto& label = object.AddComponent<engine::Label>();
    auto& view = object.AddComponent<game::UIViewCoin>();
    // The reference must be in place before the step below, the frame in which the view first
    // shows the saved total.
    view._coinText = label;
    _engine->Step(kFrame);
    return view;
  }
  std::string Text(const game::UIViewCoin& view) { return view._coinText->Text(); }

  // The label's text after the request and after each of `frames` frames.
  std::vector<std::string> Steps(game::UIViewCoin& view, int frames) {
    // The text before the first frame counts too, so the result holds `frames` + 1 entries.
    std::vector<std::string> texts{Text(view)};
    for (int i = 0; i < frames; ++i) {
      _engine->Step(kFrame);
      texts.push_back(Text(view));
    }
    return texts;
  }

  testsupport::TempFolder _folder;
  testsupport::LogCapture _log;
  std::unique_ptr<engine::Engine> _engine;
};

TEST_F(CountingLabelTest, ACountShowsEveryFrameCutTowardZeroThenTheTarget) {
  struct Case {
    int from;
    int to;
    float duration;
    std::vector<std::string> texts;
  };
  // From 100 to 200 in three frames the amounts are 133.3, 166.7 and 200, shown as 133, 166 and
  // 200; the extra frame checks that the count stays there. With a duration of 0 the target shows
  // before any frame has run.
  const Case cases[] = {
      {100, 200, 0.3f, {"100", "133", "166", "200", "200"}},
      {200, 100, 0.3f, {"200", "166", "133", "100", "100"}},
      {0, 12000, 0.4f, {"0", "3,000", "6,000", "9,000", "12,000"}},
      {5, 9, 0.0f, {"9", "9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    Save().Coin = c.from;
    game::UIViewCoin& view = CoinLabel();
    ASSERT_EQ(view.CoinAmount(), c.from);
    Save().Coin = c.to;
    view.UpdateCoinText(c.duration);
    EXPECT_EQ(Steps(view, static_cast<int>(c.texts.size()) - 1), c.texts);
    EXPECT_EQ(view.CoinAmount(), c.to);
  }
}

TEST_F(CountingLabelTest, ASecondRequestCountsOnFromTheAmountShown) {
  Save().Coin = 100;
  game::UIViewCoin& view = CoinLabel();
  Save().Coin = 200;
  view.UpdateCoinText(0.3f);
  _engine->Step(kFrame);
  ASSERT_EQ(Text(view), "133");
  Save().Coin = 433;
  view.UpdateCoinText(0.3f);
  // From the 133 shown, 300 remain over three frames, 100 a frame. Starting from the old target of
  // 200 would show 277 first, and from 100 it would show 211.
  EXPECT_EQ(Steps(view, 3), (std::vector<std::string>{"133", "233", "333", "433"}));
}

TEST_F(CountingLabelTest, APausedGameHoldsTheCountButAnImmediateOneStillShows) {
  Save().Coin = 100;
  game::UIViewCoin& view = CoinLabel();
  engine::Time::SetTimeScale(0);
  Save().Coin = 200;
  view.UpdateCoinText(0.3f);
  EXPECT_EQ(Steps(view, 5), (std::vector<std::string>(6, "100")));
  engine::Time::SetTimeScale(1);
  // The five paused frames used up none of the duration: the count still needs its full three
  // frames.
  EXPECT_EQ(Steps(view, 3), (std::vector<std::string>{"100", "133", "166", "200"}));

  engine::Time::SetTimeScale(0);
  Save().Coin = 75;
  view.UpdateCoinText(0);
  // No frame runs between the request and this check, so a duration of 0 must write the text
  // within the call.
  EXPECT_EQ(Text(view), "75");
  engine::Time::SetTimeScale(1);
}

TEST_F(CountingLabelTest, TheFirstTextIsTheSavedTotalWithSeparators) {
  Save().Coin = 1234567;
  Save().Score = 98765;
  EXPECT_EQ(Text(CoinLabel()), "1,234,567");

  engine::GameObject& object = engine::GameObject::CreateUI("Score Text");
  auto& view = object.AddComponent<game::UIViewScore>();
  view._scoreText = object.AddComponent<engine::Label>();
  _engine->Step(kFrame);
  EXPECT_EQ(view._scoreText->Text(), "98,765");
  Save().Score = 98770;
  view.UpdateScoreText(0);
  EXPECT_EQ(view.ScoreAmount(), 98770) << "the score label follows Score, not Coin";
}

}  // namespace
