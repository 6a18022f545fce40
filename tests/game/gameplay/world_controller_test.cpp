// The play loop: song set-up and the state machine, strikes and the speed
// recovery, hits, the multiplier and the won song, coins, the one resolution
// of each kind per frame, the song draw, pause, continue, and the dump fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/dump_registry.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "tests/game/gameplay/world_fixture.h"

namespace {

// Answers every float draw with one value and every integer draw with the
// lowest or the highest value its bounds allow.
class EdgeSource final : public engine::RandomSource {
 public:
  EdgeSource(float value, bool highest) : value_(value), highest_(highest) {}
  float NextFloat() override { return value_; }
  int NextInt(int min, int max) override { return highest_ ? max - 1 : min; }

 private:
  float value_;
  bool highest_;
};

}  // namespace

TEST_F(WorldTest, SongSetUpRunsInOrder) {
  world_->_gameStartAnimationTime = 0.5f;
  OnlySong(5);
  Step();
  calls_.clear();
  world_->StartGame();
  const std::vector<std::string> expected = {
      "state GameStartAnimation", "pause not allowed",     "newGameReset", "setScore 0 0",
      "resetMissionCheck",        "returnAllPooled",       "show 0.5",     "strikes 0",
      "multiplier 1 0",           "stopMenuMusic",         "nowPlaying 5", "playSong 5",
      "musicVolume 0.8",          "paddles NormalTogether"};
  EXPECT_EQ(calls_, expected);
  EXPECT_EQ(world_->GameState(), State::GameStartAnimation);
}

TEST_F(WorldTest, TheStartAnimationLeadsIntoPlayWithTheFirstWave) {
  world_->_gameStartAnimationTime = 0.5f;
  StartSong();
  calls_.clear();
  world_->StartGame();
  EXPECT_TRUE(calls_.empty()) << "a second StartGame does not restart the animation";
  StepSeconds(0.4);
  EXPECT_EQ(world_->GameState(), State::GameStartAnimation);
  EXPECT_EQ(world_->FallingObjectCount(), 0u);
  StepSeconds(0.2);
  EXPECT_EQ(world_->GameState(), State::GamePlaying);
  EXPECT_GT(world_->FallingObjectCount(), 0u) << "GameStart spawns the first wave";
  const std::vector<std::string> entered = {"state GameStart", "pause allowed", "state GamePlaying", "pause allowed"};
  EXPECT_EQ(std::vector<std::string>(calls_.begin(), calls_.begin() + 4), entered);
}

TEST_F(WorldTest, TheSongDecidesDifficultyTargetAndSpeed) {
  using D = World::SongDifficultyType;
  struct Case {
    int song;
    D difficulty;
    float speed, gap;
    int lowestTarget, highestTarget;
  };
  for (const Case& c : {Case{0, D::Easy, 4.5f, 1.0f, 50, 69}, Case{3, D::Easy, 4.5f, 1.0f, 50, 69},
                        Case{4, D::Medium, 4.75f, 0.875f, 50, 79}, Case{7, D::Medium, 4.75f, 0.875f, 50, 79},
                        Case{8, D::Hard, 5.0f, 0.75f, 50, 89}, Case{12, D::Hard, 5.0f, 0.75f, 50, 89}}) {
    SCOPED_TRACE(testing::Message() << "song " << c.song);
    for (bool highest : {false, true}) {
      OnlySong(c.song);
      EdgeSource edge(0.5f, highest);
      engine::Random::SetSource(&edge);
      world_->ClearGame();
      world_->StartGame();
      engine::Random::SetSource(nullptr);
      EXPECT_EQ(world_->Song(), c.song);
      EXPECT_EQ(world_->CurrentDifficulty(), c.difficulty);
      EXPECT_FLOAT_EQ(world_->SongSpeed(), c.speed);
      EXPECT_FLOAT_EQ(world_->CurrentSpeed(), c.speed);
      EXPECT_FLOAT_EQ(world_->DelayLength(), c.gap);
      EXPECT_EQ(world_->MaxNotesToHit(), highest ? c.highestTarget : c.lowestTarget);
    }
  }
}

TEST_F(WorldTest, TheSongIsDrawnByTheRecordsWeights) {
  // Owned songs 2 (weight 3) and 4 (weight 1): the wheel is 4 wide.
  struct Case {
    float draw;
    int song;
  };
  for (const Case& c : {Case{0.01f, 2}, Case{0.5f, 2}, Case{0.74f, 2}, Case{0.76f, 4}, Case{1.0f, 4}}) {
    SCOPED_TRACE(testing::Message() << "draw " << c.draw);
    weights_.fill(0.0f);
    weights_[2] = 3.0f;
    weights_[4] = 1.0f;
    EdgeSource edge(c.draw, false);
    engine::Random::SetSource(&edge);
    world_->ClearGame();
    world_->StartGame();
    engine::Random::SetSource(nullptr);
    EXPECT_EQ(world_->Song(), c.song);
  }
}

TEST_F(WorldTest, HitsStepTheMultiplierEveryFiveAndStopAtFive) {
  struct Case {
    int streak;
    int multiplier;
    const char* shown;  // the score canvas' last multiplier and fill
  };
  StartSong();
  int streak = 0;
  for (const Case& c : {Case{1, 1, "multiplier 1 0.2"}, Case{4, 1, "multiplier 1 0.8"}, Case{5, 2, "multiplier 2 0"},
                        Case{9, 2, "multiplier 2 0.8"}, Case{10, 3, "multiplier 3 0"}, Case{14, 3, "multiplier 3 0.8"},
                        Case{15, 4, "multiplier 4 0"}, Case{19, 4, "multiplier 4 0.8"}, Case{20, 5, "multiplier 5 0"},
                        Case{25, 5, "multiplier 5 0"}}) {
    SCOPED_TRACE(testing::Message() << "streak " << c.streak);
    while (streak < c.streak) {
      calls_.clear();
      world_->ConsecutiveHit();
      ++streak;
    }
    EXPECT_EQ(world_->PointMultiplier(), c.multiplier);
    EXPECT_TRUE(Called(c.shown));
    EXPECT_TRUE(Called("mission Mission1 " + std::to_string(c.multiplier) + " SetToCounter"));
    EXPECT_TRUE(Called("mission Mission3 " + std::to_string(c.streak) + " SetToCounter"));
    EXPECT_TRUE(Called("addScore " + std::to_string(c.multiplier) + " 0.6")) << "Easy adds nothing";
  }
}

TEST_F(WorldTest, AHitIsWorthTheMultiplierPlusTwoPerDifficultyStep) {
  struct Case {
    int song;
    const char* score;
  };
  for (const Case& c : {Case{0, "addScore 1 0.6"}, Case{4, "addScore 3 0.6"}, Case{8, "addScore 5 0.6"}}) {
    SCOPED_TRACE(testing::Message() << "song " << c.song);
    OnlySong(c.song);
    world_->ClearGame();
    world_->StartGame();
    calls_.clear();
    world_->ConsecutiveHit();
    EXPECT_TRUE(Called(c.score));
  }
}

TEST_F(WorldTest, ReachingTheTargetWinsTheSongAndPlayGoesOn) {
  StartSong();
  const int target = world_->MaxNotesToHit();
  ASSERT_GE(target, 50);
  ASSERT_LE(target, 69);
  for (int i = 1; i < target; ++i) world_->ConsecutiveHit();
  EXPECT_FALSE(world_->GameWon());
  calls_.clear();
  world_->ConsecutiveHit();
  EXPECT_TRUE(world_->GameWon());
  EXPECT_TRUE(Called("bar 1"));
  world_->ConsecutiveHit();
  EXPECT_TRUE(world_->GameWon());
  EXPECT_EQ(world_->GameState(), State::GameStartAnimation) << "winning ends nothing";
}

TEST_F(WorldTest, AStrikeResetsTheStreakAndTheMultiplierOnlyBeforeTheSongIsWon) {
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "not won");
    world_->ClearGame();
    StartSong();
    if (won) WinSong();
    const int before = world_->ConsecutiveNotesHit();
    for (int i = 0; i < 12; ++i) world_->ConsecutiveHit();
    ASSERT_EQ(world_->PointMultiplier(), before + 12 >= 20 ? 5 : (before + 12) / 5 + 1);
    const int multiplier = world_->PointMultiplier();
    calls_.clear();
    world_->TakeStrike();
    EXPECT_EQ(world_->ConsecutiveNotesHit(), 0);
    EXPECT_EQ(world_->MostConsecutiveHits(), before + 12);
    EXPECT_EQ(world_->PointMultiplier(), won ? multiplier : 1);
    EXPECT_EQ(Called("multiplier 1 0"), !won);
    EXPECT_EQ(Called("mission Mission1 1 SetToCounter"), !won);
    EXPECT_EQ(Called("mission Mission3 0 SetToCounter"), !won);
    world_->ConsecutiveHit();
    EXPECT_EQ(world_->PointMultiplier(), 1) << "the next hit starts from a streak of 1";
  }
}

TEST_F(WorldTest, AStrikeStopsTheFallAndTheSpeedRecoversOverThreeSeconds) {
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  world_->QueueCircle(TrackType::Center, CircleType::HitAny, Delay::Long);
  const auto circle = world_->ActiveCircles()[0].object;
  const float delayBefore = world_->NextWaveDelay();
  calls_.clear();
  world_->TakeStrike();
  EXPECT_TRUE(Called("musicStrike 2.5"));
  EXPECT_TRUE(Called("sound CircleMiss"));
  EXPECT_TRUE(Called("strikes 1"));
  EXPECT_FLOAT_EQ(world_->NextWaveDelay(), delayBefore + 1.0f) << "the next wave comes a second later";
  EXPECT_EQ(world_->CurrentSpeed(), 0.0f);
  const float y = Y(circle);
  Step();
  EXPECT_FLOAT_EQ(Y(circle), y) << "nothing falls in the frame after a strike";
  StepSeconds(1.5);
  EXPECT_GT(world_->CurrentSpeed(), 0.0f);
  EXPECT_LT(world_->CurrentSpeed(), 4.5f);
  StepSeconds(1.6);
  EXPECT_FLOAT_EQ(world_->CurrentSpeed(), 4.5f);
  EXPECT_EQ(world_->GameState(), State::GamePlaying);
}

TEST_F(WorldTest, TheThirdStrikeEndsTheSongOnceEvenWhenMoreFollow) {
  world_->_gameOverAnimationTime = 1.0f;
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  world_->TakeStrike();
  world_->TakeStrike();
  calls_.clear();
  world_->TakeStrike();
  EXPECT_EQ(world_->GameState(), State::GameOverAnimation);
  EXPECT_TRUE(Called("sound Lose"));
  EXPECT_FALSE(Called("sound CircleMiss"));
  EXPECT_TRUE(Called("pause not allowed"));
  EXPECT_TRUE(Called("saveGame"));
  EXPECT_TRUE(Called("fadeOut 1"));
  EXPECT_TRUE(Called("strikes 3"));
  StepSeconds(0.5);
  calls_.clear();
  world_->TakeStrike();  // a circle already in its grace time
  EXPECT_TRUE(Called("sound Lose"));
  EXPECT_TRUE(Called("musicStrike 2.5"));
  EXPECT_FALSE(Called("state GameOverAnimation")) << "the animation is not restarted";
  StepSeconds(0.45);
  EXPECT_EQ(world_->GameState(), State::GameOverAnimation);
  StepSeconds(0.1);
  EXPECT_EQ(world_->GameState(), State::GameOver) << "one second after the third strike";
  EXPECT_EQ(CountOf("displayGameOver"), 1);
}

// The screens may answer the third strike with a continue offer: the song is
// then held where it is until the offer is taken or declined.
TEST_F(WorldTest, AThirdStrikeTheScreensAnswerWithAnOfferWaitsForIt) {
  world_->_gameOverAnimationTime = 1.0f;
  int offers = 0;
  world_->hooks.offerContinue = [&] { return ++offers == 1; };
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  world_->TakeStrike();
  world_->TakeStrike();
  calls_.clear();
  world_->TakeStrike();
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(world_->GameState(), State::GamePlaying);
  EXPECT_TRUE(Called("strikes 3"));
  EXPECT_FALSE(Called("saveGame"));
  world_->UIGameContinueFailed();
  EXPECT_EQ(world_->GameState(), State::GameOver);
  EXPECT_EQ(CountOf("displayGameOver"), 1);
}

TEST_F(WorldTest, AThirdStrikeWithoutAnOfferStartsTheGameOverAnimation) {
  world_->hooks.offerContinue = [] { return false; };
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  for (int strike = 0; strike < 3; ++strike) world_->TakeStrike();
  EXPECT_EQ(world_->GameState(), State::GameOverAnimation);
}

TEST_F(WorldTest, ACoinIsWorthTheMultiplier) {
  struct Case {
    int hits;
    const char* credit;
  };
  for (const Case& c : {Case{0, "addCoin 1 0.3"}, Case{15, "addCoin 4 0.3"}, Case{30, "addCoin 5 0.3"}}) {
    SCOPED_TRACE(testing::Message() << c.hits << " hits");
    engine::ScriptedRandomSource script;
    world_->ClearGame();
    PlayQuietly(script);
    for (int i = 0; i < c.hits; ++i) world_->ConsecutiveHit();
    world_->QueueCoin(Delay::Short);
    const auto coin = world_->ActiveCoins()[0];
    calls_.clear();
    while (!world_->ActiveCoins().empty() && Y(coin) > PaddleLine - 1.0f) {
      EXPECT_GE(Y(coin), PaddleLine) << "not taken above the paddle line";
      Step();
    }
    EXPECT_TRUE(world_->ActiveCoins().empty()) << "taken once below the paddle line";
    EXPECT_LT(Y(coin), PaddleLine);
    EXPECT_GT(Y(coin), PaddleLine - 4.5f / 60.0f) << "in the first frame below it";
    EXPECT_EQ(world_->FallingObjectCount(), 0u);
    EXPECT_TRUE(Called(c.credit));
    EXPECT_TRUE(Called("sound Coin"));
    EXPECT_TRUE(Called("return GameCoin"));
    EXPECT_FALSE(coin->ActiveSelf()) << "back in its pool";
    engine::Random::SetSource(nullptr);
  }
}

TEST_F(WorldTest, OneCircleOneCoinAndOneChangerAreResolvedPerFrame) {
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  world_->QueueCircle(TrackType::Left, CircleType::Avoid, Delay::Short);
  world_->QueueCircle(TrackType::Right, CircleType::HitRight, Delay::Short);
  world_->QueueChanger(PaddleStateType::ToggleSeperate, Delay::Short);
  world_->QueueChanger(PaddleStateType::ToggleReverse, Delay::Short);
  world_->QueueCoin(Delay::Short);
  world_->QueueCoin(Delay::Short);
  // Everything below both lines at once.
  for (const auto& c : world_->ActiveCircles()) MoveTo(c.object, -6.0f);
  for (const auto& c : world_->ActivePaddleChangers()) MoveTo(c.object, -6.0f);
  for (const auto& c : world_->ActiveCoins()) MoveTo(c, -6.0f);
  calls_.clear();
  Step();
  EXPECT_EQ(world_->NotesHit(), 1) << "the lowest circle, an Avoid one, passed untouched: right";
  EXPECT_EQ(world_->StrikeCount(), 0);
  EXPECT_EQ(CountOf("addCoin 2 0.3"), 0);
  EXPECT_EQ(CountOf("addCoin 1 0.3"), 1);
  EXPECT_TRUE(Called("paddles NormalSeparate"));
  EXPECT_FALSE(Called("paddles ReversedSeparate"));
  EXPECT_EQ(world_->ActiveCircles().size(), 1u);
  EXPECT_EQ(world_->ActivePaddleChangers().size(), 1u);
  EXPECT_EQ(world_->ActiveCoins().size(), 1u);
  calls_.clear();
  Step();
  EXPECT_EQ(world_->StrikeCount(), 1) << "the HitRight circle that nobody caught";
  EXPECT_TRUE(Called("paddles ReversedSeparate"));
  EXPECT_EQ(CountOf("addCoin 1 0.3"), 1) << "the strike reset the multiplier before the coin";
  EXPECT_EQ(world_->FallingObjectCount(), 0u);
  EXPECT_EQ(CountOf("return Circle"), 1);
  EXPECT_EQ(CountOf("return PaddleChanger"), 1);
}

TEST_F(WorldTest, ACircleResolvesThroughItsOwnComponentWhenOneIsBound) {
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  std::vector<bool> judged;
  world_->hooks.resolveCircle = [&](engine::GameObject& circle, bool correctly) {
    judged.push_back(correctly);
    world_->ReturnFallingCircle(circle);
  };
  world_->QueueCircle(TrackType::Left, CircleType::HitLeft, Delay::Short);
  world_->QueueCircle(TrackType::Left, CircleType::Avoid, Delay::Short);
  world_->QueueCircle(TrackType::Left, CircleType::HitAny, Delay::Short);
  for (const auto& c : world_->ActiveCircles()) MoveTo(c.object, -6.0f);
  Step(3);
  EXPECT_EQ(judged, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(world_->StrikeCount(), 0) << "judging is the circle's own";
  EXPECT_EQ(world_->FallingObjectCount(), 0u);
}

TEST_F(WorldTest, ReturningACircleNotInPlayChangesNothing) {
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  world_->QueueCircle(TrackType::Left, CircleType::HitLeft, Delay::Short);
  auto& stranger = engine::GameObject::Create("Stranger");
  world_->ReturnFallingCircle(stranger);
  EXPECT_EQ(world_->ActiveCircles().size(), 1u);
  EXPECT_EQ(world_->FallingObjectCount(), 1u);
}

TEST_F(WorldTest, WhileThePauseScreenIsUpNothingMovesButTheCity) {
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  world_->QueueCircle(TrackType::Center, CircleType::HitAny, Delay::Long);
  const auto circle = world_->ActiveCircles()[0].object;
  pauseScreen_ = true;
  EXPECT_FALSE(world_->IsPlaying());
  const float y = Y(circle);
  const float timer = world_->WaveTimer();
  const engine::Color city = world_->CityColor();
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Y(circle), y);
  EXPECT_FLOAT_EQ(world_->WaveTimer(), timer);
  EXPECT_FALSE(world_->CityColor() == city) << "the city keeps cycling";
  pauseScreen_ = false;
  Step();
  EXPECT_LT(Y(circle), y);
  EXPECT_GT(world_->WaveTimer(), timer);
}

TEST_F(WorldTest, AContinueEmptiesTheFieldAndClearsStrikesWhenPlayResumes) {
  world_->_gameContinueAnimationTime = 0.5f;
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  for (int i = 0; i < 7; ++i) world_->ConsecutiveHit();
  world_->QueueCircle(TrackType::Center, CircleType::HitAny, Delay::Short);
  world_->QueueChanger(PaddleStateType::ToggleReverse, Delay::Short);
  world_->TakeStrike();
  world_->TakeStrike();
  world_->TakeStrike();
  world_->UIGameContinueFailed();
  EXPECT_EQ(world_->GameState(), State::GameOver);
  calls_.clear();
  world_->UIGameContinuePassed();
  // The new state comes first, so what follows sees it; the rest may come in any order.
  ASSERT_FALSE(calls_.empty());
  EXPECT_EQ(calls_.front(), "state GameContinueAnimation");
  EXPECT_EQ(SortedCalls(), Sorted({"state GameContinueAnimation", "pause not allowed", "event UIGameContinueYes",
                                   "returnAllPooled", "musicVolume 0.8", "paddles NormalTogether"}));
  EXPECT_EQ(world_->FallingObjectCount(), 0u);
  EXPECT_TRUE(world_->ActiveCircles().empty());
  EXPECT_TRUE(world_->ActivePaddleChangers().empty());
  EXPECT_EQ(world_->ConsecutiveNotesHit(), 0);
  EXPECT_EQ(world_->PointMultiplier(), 1);
  EXPECT_EQ(world_->PreviouslySpawnedPaddleType(), PaddleStateType::NormalTogether);
  EXPECT_EQ(world_->StrikeCount(), 3) << "strikes stay until play resumes";
  StepSeconds(0.6);
  EXPECT_EQ(world_->StrikeCount(), 0);
  EXPECT_TRUE(Called("strikes 0"));
  EXPECT_EQ(world_->GameState(), State::GameContinuePlaying);
  EXPECT_TRUE(world_->IsPlaying());
}

TEST_F(WorldTest, LeavingAContinueGoesStraightToTheGameOverScreen) {
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  calls_.clear();
  world_->UIGameContinueFailed();
  EXPECT_EQ(world_->GameState(), State::GameOver);
  EXPECT_TRUE(Called("displayGameOver"));
  EXPECT_FALSE(Called("saveGame"));
  EXPECT_FALSE(Called("fadeOut 0"));
}

TEST_F(WorldTest, ClearingTheGameBringsBackTheMenu) {
  world_->_gameStartAnimationTime = 0.25f;
  StartSong();
  calls_.clear();
  world_->ClearGame();
  ASSERT_FALSE(calls_.empty());
  EXPECT_EQ(calls_.front(), "state GameNotPlaying");
  EXPECT_EQ(SortedCalls(), Sorted({"state GameNotPlaying", "pause allowed", "returnAllPooled", "hide 0.25",
                                   "playMenuMusic"}));
}

TEST_F(WorldTest, GameOverIsOfferedOnceAndOnlyOutsideTheGameOverStates) {
  world_->_gameOverAnimationTime = 0.5f;
  StartSong();
  calls_.clear();
  world_->GameOver();
  world_->GameOver();
  EXPECT_EQ(CountOf("state GameOverAnimation"), 1);
  StepSeconds(0.6);
  EXPECT_EQ(world_->GameState(), State::GameOver);
  world_->GameOver();
  EXPECT_EQ(world_->GameState(), State::GameOver);
}

TEST_F(WorldTest, LeavingDuringTheFirstGameIsReported) {
  struct Case {
    int gamesPlayed;
    double secondsInScene;
    bool quit, beforeEngagement;
  };
  for (const Case& c :
       {Case{1, 1, true, true}, Case{1, 61, true, false}, Case{2, 1, false, false}, Case{0, 1, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.gamesPlayed << " games, " << c.secondsInScene << " s");
    gamePlayCounter_ = c.gamesPlayed;
    StepSeconds(c.secondsInScene);
    calls_.clear();
    engine_->SetApplicationPaused(true);
    Step();
    EXPECT_EQ(Called("event GameQuit"), c.quit);
    EXPECT_EQ(Called("event GameQuitBeforeEngagement"), c.beforeEngagement);
    calls_.clear();
    engine_->SetApplicationPaused(false);
    Step();
    EXPECT_FALSE(Called("event GameQuit")) << "resuming sends nothing";
    engine_ = nullptr;
    SetUp();
  }
}

TEST_F(WorldTest, TheDumpShowsThePlayState) {
  OnlySong(8);
  Step();
  world_->StartGame();
  world_->ConsecutiveHit();
  world_->TakeStrike();
  world_->ConsecutiveHit();
  auto& dump = engine::DumpRegistry::Current();
  struct Case {
    const char* field;
    engine::DumpValue value;
  };
  for (const Case& c :
       {Case{"gameState", "GameStartAnimation"}, Case{"streak", 1}, Case{"multiplier", 1}, Case{"strikes", 1},
        Case{"notesHit", 2}, Case{"won", false}, Case{"difficulty", "Hard"}, Case{"song", 8}, Case{"falling", 0}}) {
    SCOPED_TRACE(c.field);
    const engine::DumpValue* value = dump.Read(c.field);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, c.value) << value->ToJson();
  }
  ASSERT_NE(dump.Read("noteTarget"), nullptr);
  EXPECT_EQ(dump.Read("noteTarget")->AsNumber(), world_->MaxNotesToHit());
  ASSERT_NE(dump.Read("speed"), nullptr);
  EXPECT_EQ(dump.Read("speed")->AsNumber(), 0.0) << "a strike stops the fall";
}

TEST(WorldCameraTest, TheCameraOpensWithTheScreensShape) {
  struct Case {
    int width, height;
    float fieldOfView;  // 7 x height / width + 20 degrees
  };
  for (const Case& c : {Case{540, 960, 32.4444f}, Case{1080, 2340, 35.1667f}, Case{600, 800, 29.3333f}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    engine::Engine engine(engine::EngineConfig{
        .randomSeed = 1, .screenWidth = c.width, .screenHeight = c.height, .echoLogToConsole = false});
    auto& eye = engine::GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<engine::Camera>();
    engine::GameObject::Create("World Controller").AddComponent<game::WorldController>();
    EXPECT_NEAR(camera.FieldOfView(), c.fieldOfView, 1e-3f);
  }
}

// The pause screen stops game time (time scale 0); the city goes on cycling under it.
TEST_F(WorldTest, TheCityKeepsCyclingWhileGameTimeIsStopped) {
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  pauseScreen_ = true;
  engine::Time::SetTimeScale(0);
  Step();  // the colour of the last frame's tween step shows in this one
  const engine::Color before = world_->CityColor();
  StepSeconds(2.0);
  const engine::Color after = world_->CityColor();
  engine::Time::SetTimeScale(1);
  pauseScreen_ = false;
  EXPECT_FALSE(after == before) << "the city stood still under a stopped clock";
}

TEST_F(WorldTest, TheCityCyclesItsHueAndSwingsItsAlphaInEveryState) {
  auto& city = engine::GameObject::Create("City").AddComponent<engine::SpriteRenderer>(engine::SpriteRef{});
  world_->_citySpriteRenderer = engine::Handle<engine::SpriteRenderer>(&city);
  struct Case {
    double at;    // seconds since start
    float alpha;  // 0.5 .. 1 and back over 8 s each way
    bool red;     // hue near 0 (at the start and again after each 25 s loop)
  };
  double now = 0;
  for (const Case& c : {Case{0.02, 0.5f, true}, Case{8.0, 1.0f, false}, Case{16.0, 0.5f, false},
                        Case{25.04, 1.0f, true} /* just past the third top */}) {
    SCOPED_TRACE(testing::Message() << c.at << " s");
    StepSeconds(c.at - now);
    now = c.at;
    const engine::Color shown = city.GetColor();
    EXPECT_TRUE(shown == world_->CityColor());
    EXPECT_NEAR(shown.a, c.alpha, 0.02f);
    EXPECT_EQ(shown.r > 0.99f && shown.g < 0.5f && shown.b < 0.5f, c.red)
        << shown.r << " " << shown.g << " " << shown.b;
  }
  EXPECT_EQ(world_->GameState(), State::GameNotPlaying) << "it cycles outside play too";
}
