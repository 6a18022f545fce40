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
  // Takes the two answers as given, unchecked. The object is handed to the generator by address,
  // so it must outlive its time as the source.
  EdgeSource(float value, bool highest) : _value(value), _highest(highest) {}
  float NextFloat() override { return _value; }
  // The upper bound is exclusive, so the highest allowed draw is one below it: bounds 50 and 70
  // give 50 or 69. An empty range is not handled.
  int NextInt(int min, int max) override { return _highest ? max - 1 : min; }

 private:
  float _value;
  bool _highest;
};

}  // namespace

TEST_F(WorldTest, SongSetUpRunsInOrder) {
  _world->_gameStartAnimationTime = 0.5f;
  OnlySong(5);
  Step();
  // Drops what the start-up frame recorded, so the exact comparison below sees the calls of
  // StartGame alone.
  _calls.clear();
  _world->StartGame();
  // Compared in order, not as a set. The new state comes first and the paddles are set last. The
  // 0.5 in the show call is the start animation time set above, and both song calls carry the 5
  // that OnlySong asked for.
  const std::vector<std::string> expected = {
      "state GameStartAnimation", "pause not allowed",     "newGameReset", "setScore 0 0",
      "resetMissionCheck",        "returnAllPooled",       "show 0.5",     "strikes 0",
      "multiplier 1 0",           "stopMenuMusic",         "nowPlaying 5", "playSong 5",
      "musicVolume 0.8",          "paddles NormalTogether"};
  EXPECT_EQ(_calls, expected);
  EXPECT_EQ(_world->GameState(), State::GameStartAnimation);
}

TEST_F(WorldTest, TheStartAnimationLeadsIntoPlayWithTheFirstWave) {
  _world->_gameStartAnimationTime = 0.5f;
  StartSong();
  _calls.clear();
  _world->StartGame();
  EXPECT_TRUE(_calls.empty()) << "a second StartGame does not restart the animation";
  // The animation lasts 0.5 s: after 0.4 s it still runs and nothing falls, and the next 0.2 s
  // carries it past the end to 0.6 s.
  StepSeconds(0.4);
  EXPECT_EQ(_world->GameState(), State::GameStartAnimation);
  EXPECT_EQ(_world->FallingObjectCount(), 0u);
  StepSeconds(0.2);
  EXPECT_EQ(_world->GameState(), State::GamePlaying);
  EXPECT_GT(_world->FallingObjectCount(), 0u) << "GameStart spawns the first wave";
  // GameStart is passed through on the way to GamePlaying, and each of the two reports its own
  // pause permission, hence the pair of "pause allowed". Only the first four calls are compared,
  // since entering play may record more after them.
  const std::vector<std::string> entered = {"state GameStart", "pause allowed", "state GamePlaying", "pause allowed"};
  EXPECT_EQ(std::vector<std::string>(_calls.begin(), _calls.begin() + 4), entered);
}

TEST_F(WorldTest, TheSongDecidesDifficultyTargetAndSpeed) {
  using D = World::SongDifficultyType;
  struct Case {
    int song;
    D difficulty;
    float speed, gap;
    int lowestTarget, highestTarget;
  };
  // Each difficulty is tried at the first and last song of its band: 0 to 3, 4 to 7 and 8 to 12.
  // In these rows the gap shrinks by 0.125 s for every 0.25 of extra speed. The targets are
  // inclusive, so the lowest stays at 50 while the highest grows by ten per difficulty.
  for (const Case& c : {Case{0, D::Easy, 4.5f, 1.0f, 50, 69}, Case{3, D::Easy, 4.5f, 1.0f, 50, 69},
                        Case{4, D::Medium, 4.75f, 0.875f, 50, 79}, Case{7, D::Medium, 4.75f, 0.875f, 50, 79},
                        Case{8, D::Hard, 5.0f, 0.75f, 50, 89}, Case{12, D::Hard, 5.0f, 0.75f, 50, 89}}) {
    SCOPED_TRACE(testing::Message() << "song " << c.song);
    for (bool highest : {false, true}) {
      OnlySong(c.song);
      EdgeSource edge(0.5f, highest);
      // The source is global while the edge object lives for one pass, so it is unset again right
      // after the song starts. No fatal assertion may come in between, or the generator would be
      // left with a dangling pointer.
      engine::Random::SetSource(&edge);
      // StartGame does nothing while a song is already starting, so without this the second pass
      // would keep the first pass's song and target.
      _world->ClearGame();
      _world->StartGame();
      engine::Random::SetSource(nullptr);
      EXPECT_EQ(_world->Song(), c.song);
      EXPECT_EQ(_world->CurrentDifficulty(), c.difficulty);
      EXPECT_FLOAT_EQ(_world->SongSpeed(), c.speed);
      EXPECT_FLOAT_EQ(_world->CurrentSpeed(), c.speed);
      EXPECT_FLOAT_EQ(_world->DelayLength(), c.gap);
      EXPECT_EQ(_world->MaxNotesToHit(), highest ? c.highestTarget : c.lowestTarget);
    }
  }
}

TEST_F(WorldTest, AGapByDifficultyReplacesTheGapOfTheFallSpeedAndSpacesTheWave) {
  // Only Easy and Medium are given; Hard keeps the gap its fall speed gives.
  _world->_spawnGapArray = {2.0f, 1.5f};
  struct Case {
    int song;
    float gap;
  };
  for (const Case& c : {Case{0, 2.0f}, Case{4, 1.5f}, Case{8, 0.75f}}) {
    SCOPED_TRACE(testing::Message() << "song " << c.song);
    OnlySong(c.song);
    _world->ClearGame();
    _world->StartGame();
    EXPECT_FLOAT_EQ(_world->DelayLength(), c.gap);
    // A Long delay is three gaps, so Easy with its 2 s gap waits 6 s and Hard with 0.75 s waits
    // 2.25 s.
    EXPECT_FLOAT_EQ(_world->QueueGap(Delay::Long), 3.0f * c.gap);
    // Two Short circles stand a gap's 2.5 units apart and hold the next wave back by half a gap each.
    const float before = _world->NextWaveDelay();
    // The delay is read before and after the two circles, so the check measures what they add and
    // not what was there already. With a 2 s gap each Short adds 1 s, 2 s together, and the
    // circles stand 5 units apart.
    _world->QueueCircle(TrackType::Left, CircleType::HitLeft, Delay::Short);
    _world->QueueCircle(TrackType::Right, CircleType::HitRight, Delay::Short);
    // New circles go to the back of the list, so the last two are the ones just queued, whatever
    // stood there before.
    const auto circles = _world->ActiveCircles();
    ASSERT_GE(circles.size(), 2u);
    const float lower = circles[circles.size() - 2].object->transform().Position().y;
    const float upper = circles.back().object->transform().Position().y;
    EXPECT_NEAR(upper - lower, 2.5f * c.gap, 1e-4f);
    EXPECT_NEAR(_world->NextWaveDelay() - before, c.gap, 1e-4f);
  }
}

TEST_F(WorldTest, TheSongIsDrawnByTheRecordsWeights) {
  // Owned songs 2 (weight 3) and 4 (weight 1): the wheel is 4 wide.
  struct Case {
    float draw;
    int song;
  };
  // The draw is scaled to the wheel: song 2 holds 0 to 3 and song 4 holds 3 to 4. A draw of 0.74
  // lands at 2.96 and gives song 2, while 0.76 lands at 3.04 and gives song 4. A draw of exactly 1
  // lands on the outer edge and must still give the last song with a weight.
  for (const Case& c : {Case{0.01f, 2}, Case{0.5f, 2}, Case{0.74f, 2}, Case{0.76f, 4}, Case{1.0f, 4}}) {
    SCOPED_TRACE(testing::Message() << "draw " << c.draw);
    // A weight of zero keeps a song off the wheel, so clearing them all first leaves just the two
    // set below.
    _weights.fill(0.0f);
    _weights[2] = 3.0f;
    _weights[4] = 1.0f;
    EdgeSource edge(c.draw, false);
    engine::Random::SetSource(&edge);
    _world->ClearGame();
    _world->StartGame();
    engine::Random::SetSource(nullptr);
    EXPECT_EQ(_world->Song(), c.song);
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
  // The fill is the part of the way to the next step: a streak of 4 shows 4 / 5 = 0.8, and a
  // streak of 5 moves to multiplier 2 with an empty bar. At multiplier 5 there is no next step, so
  // the fill stays at 0 even for a streak of 25.
  for (const Case& c : {Case{1, 1, "multiplier 1 0.2"}, Case{4, 1, "multiplier 1 0.8"}, Case{5, 2, "multiplier 2 0"},
                        Case{9, 2, "multiplier 2 0.8"}, Case{10, 3, "multiplier 3 0"}, Case{14, 3, "multiplier 3 0.8"},
                        Case{15, 4, "multiplier 4 0"}, Case{19, 4, "multiplier 4 0.8"}, Case{20, 5, "multiplier 5 0"},
                        Case{25, 5, "multiplier 5 0"}}) {
    SCOPED_TRACE(testing::Message() << "streak " << c.streak);
    // The streak runs on from one case to the next. Clearing the calls before each hit leaves only
    // those of the last one, so an earlier hit cannot satisfy the checks.
    while (streak < c.streak) {
      _calls.clear();
      _world->ConsecutiveHit();
      ++streak;
    }
    EXPECT_EQ(_world->PointMultiplier(), c.multiplier);
    EXPECT_TRUE(Called(c.shown));
    EXPECT_TRUE(Called("mission Mission1 " + std::to_string(c.multiplier) + " SetToCounter"));
    EXPECT_TRUE(Called("mission Mission3 " + std::to_string(c.streak) + " SetToCounter"));
    // The score uses the multiplier after the hit has stepped it: the fifth hit in a row already
    // adds 2.
    EXPECT_TRUE(Called("addScore " + std::to_string(c.multiplier) + " 0.6")) << "Easy adds nothing";
  }
}

TEST_F(WorldTest, AHitIsWorthTheMultiplierPlusTwoPerDifficultyStep) {
  struct Case {
    int song;
    const char* score;
  };
  // The first hit of a song has multiplier 1, so the three scores are 1 + 0, 1 + 2 and 1 + 4 for
  // Easy, Medium and Hard.
  for (const Case& c : {Case{0, "addScore 1 0.6"}, Case{4, "addScore 3 0.6"}, Case{8, "addScore 5 0.6"}}) {
    SCOPED_TRACE(testing::Message() << "song " << c.song);
    OnlySong(c.song);
    _world->ClearGame();
    _world->StartGame();
    _calls.clear();
    _world->ConsecutiveHit();
    EXPECT_TRUE(Called(c.score));
  }
}

TEST_F(WorldTest, ReachingTheTargetWinsTheSongAndPlayGoesOn) {
  StartSong();
  const int target = _world->MaxNotesToHit();
  ASSERT_GE(target, 50);
  ASSERT_LE(target, 69);
  // Counting from 1 makes one hit fewer than the target, so the next single hit is the one that
  // wins.
  for (int i = 1; i < target; ++i) _world->ConsecutiveHit();
  EXPECT_FALSE(_world->GameWon());
  _calls.clear();
  _world->ConsecutiveHit();
  EXPECT_TRUE(_world->GameWon());
  EXPECT_TRUE(Called("bar 1"));
  _world->ConsecutiveHit();
  EXPECT_TRUE(_world->GameWon());
  // The hits were made without stepping a frame, so the song is still in its start animation. Hits
  // count there as well, and the win is a flag beside the state, not a state of its own.
  EXPECT_EQ(_world->GameState(), State::GameStartAnimation) << "winning ends nothing";
}

TEST_F(WorldTest, AStrikeResetsTheStreakAndTheMultiplierOnlyBeforeTheSongIsWon) {
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "not won");
    _world->ClearGame();
    StartSong();
    if (won) WinSong();
    const int before = _world->ConsecutiveNotesHit();
    for (int i = 0; i < 12; ++i) _world->ConsecutiveHit();
    // The multiplier is one more than the full fives in the streak, capped at 5. A streak of 12
    // gives 12 / 5 + 1 = 3, and from 20 on it is 5.
    ASSERT_EQ(_world->PointMultiplier(), before + 12 >= 20 ? 5 : (before + 12) / 5 + 1);
    const int multiplier = _world->PointMultiplier();
    _calls.clear();
    _world->TakeStrike();
    EXPECT_EQ(_world->ConsecutiveNotesHit(), 0);
    // The best streak outlives the strike that ends it.
    EXPECT_EQ(_world->MostConsecutiveHits(), before + 12);
    EXPECT_EQ(_world->PointMultiplier(), won ? multiplier : 1);
    EXPECT_EQ(Called("multiplier 1 0"), !won);
    EXPECT_EQ(Called("mission Mission1 1 SetToCounter"), !won);
    EXPECT_EQ(Called("mission Mission3 0 SetToCounter"), !won);
    // A won song keeps its multiplier through the strike, but the streak behind it is gone. The
    // next hit works the multiplier out afresh from a streak of 1, which brings it down to 1 in
    // both cases.
    _world->ConsecutiveHit();
    EXPECT_EQ(_world->PointMultiplier(), 1) << "the next hit starts from a streak of 1";
  }
}

TEST_F(WorldTest, AStrikeStopsTheFallAndTheSpeedRecoversOverThreeSeconds) {
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  _world->QueueCircle(TrackType::Center, CircleType::HitAny, Delay::Long);
  const auto circle = _world->ActiveCircles()[0].object;
  const float delayBefore = _world->NextWaveDelay();
  _calls.clear();
  _world->TakeStrike();
  EXPECT_TRUE(Called("musicStrike 2.5"));
  EXPECT_TRUE(Called("sound CircleMiss"));
  EXPECT_TRUE(Called("strikes 1"));
  EXPECT_FLOAT_EQ(_world->NextWaveDelay(), delayBefore + 1.0f) << "the next wave comes a second later";
  // The speed is zero as soon as TakeStrike returns, before any frame has run.
  EXPECT_EQ(_world->CurrentSpeed(), 0.0f);
  const float y = Y(circle);
  Step();
  EXPECT_FLOAT_EQ(Y(circle), y) << "nothing falls in the frame after a strike";
  // This is about halfway through the recovery, so the speed lies strictly between standstill and
  // the full 4.5. The 1.6 s that follow bring the total to just over 3.1 s, past its end.
  StepSeconds(1.5);
  EXPECT_GT(_world->CurrentSpeed(), 0.0f);
  EXPECT_LT(_world->CurrentSpeed(), 4.5f);
  StepSeconds(1.6);
  EXPECT_FLOAT_EQ(_world->CurrentSpeed(), 4.5f);
  EXPECT_EQ(_world->GameState(), State::GamePlaying);
}

TEST_F(WorldTest, TheThirdStrikeEndsTheSongOnceEvenWhenMoreFollow) {
  _world->_gameOverAnimationTime = 1.0f;
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  _world->TakeStrike();
  _world->TakeStrike();
  _calls.clear();
  _world->TakeStrike();
  // The state changes inside TakeStrike itself, with no frame needed. The third strike plays the
  // losing sound in place of the miss sound, saves, and fades out over the length of the
  // animation, here 1 s.
  EXPECT_EQ(_world->GameState(), State::GameOverAnimation);
  EXPECT_TRUE(Called("sound Lose"));
  EXPECT_FALSE(Called("sound CircleMiss"));
  EXPECT_TRUE(Called("pause not allowed"));
  EXPECT_TRUE(Called("saveGame"));
  EXPECT_TRUE(Called("fadeOut 1"));
  EXPECT_TRUE(Called("strikes 3"));
  // The extra strike falls in the middle of the animation to show that it does not restart the
  // clock. At 0.95 s the animation still runs and at 1.05 s it is over; had the clock restarted at
  // 0.5 s, it would stand at 0.55 s and still be running.
  StepSeconds(0.5);
  _calls.clear();
  _world->TakeStrike();  // a circle already in its grace time
  EXPECT_TRUE(Called("sound Lose"));
  EXPECT_TRUE(Called("musicStrike 2.5"));
  EXPECT_FALSE(Called("state GameOverAnimation")) << "the animation is not restarted";
  StepSeconds(0.45);
  EXPECT_EQ(_world->GameState(), State::GameOverAnimation);
  StepSeconds(0.1);
  EXPECT_EQ(_world->GameState(), State::GameOver) << "one second after the third strike";
  EXPECT_EQ(CountOf("displayGameOver"), 1);
}

// The screens may answer the third strike with a continue offer: the song is
// then held where it is until the offer is taken or declined.
TEST_F(WorldTest, AThirdStrikeTheScreensAnswerWithAnOfferWaitsForIt) {
  _world->_gameOverAnimationTime = 1.0f;
  int offers = 0;
  // Accepts the first question and would refuse a second, while counting both, so a repeated offer
  // for the same strike shows up in the count.
  _world->hooks.offerContinue = [&] { return ++offers == 1; };
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  _world->TakeStrike();
  _world->TakeStrike();
  _calls.clear();
  _world->TakeStrike();
  EXPECT_EQ(offers, 1);
  // While the offer stands, the state is still GamePlaying although all three strikes are shown,
  // and nothing has been saved. Three strikes alone therefore do not mean that the song is over.
  EXPECT_EQ(_world->GameState(), State::GamePlaying);
  EXPECT_TRUE(Called("strikes 3"));
  EXPECT_FALSE(Called("saveGame"));
  // Declining goes to GameOver at once, without the animation in between: no time is stepped
  // before the check.
  _world->UIGameContinueFailed();
  EXPECT_EQ(_world->GameState(), State::GameOver);
  EXPECT_EQ(CountOf("displayGameOver"), 1);
}

TEST_F(WorldTest, AThirdStrikeWithoutAnOfferStartsTheGameOverAnimation) {
  _world->hooks.offerContinue = [] { return false; };
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  for (int strike = 0; strike < 3; ++strike) _world->TakeStrike();
  EXPECT_EQ(_world->GameState(), State::GameOverAnimation);
}

TEST_F(WorldTest, ACoinIsWorthTheMultiplier) {
  struct Case {
    int hits;
    const char* credit;
  };
  // The coin follows the multiplier built by the hits: 15 hits give 15 / 5 + 1 = 4, and 30 hits
  // would give 7 but stop at the cap of 5.
  for (const Case& c : {Case{0, "addCoin 1 0.3"}, Case{15, "addCoin 4 0.3"}, Case{30, "addCoin 5 0.3"}}) {
    SCOPED_TRACE(testing::Message() << c.hits << " hits");
    engine::ScriptedRandomSource script;
    _world->ClearGame();
    PlayQuietly(script);
    for (int i = 0; i < c.hits; ++i) _world->ConsecutiveHit();
    _world->QueueCoin(Delay::Short);
    // Held apart from the list, because the coin leaves the list when it is taken and its height
    // and active flag are read afterwards.
    const auto coin = _world->ActiveCoins()[0];
    _calls.clear();
    // Runs frame by frame until the coin is taken. The second condition ends the loop one unit
    // below the line if that never happens, so a failure cannot hang the test. A coin still listed
    // at the start of a frame must be on or above the line.
    while (!_world->ActiveCoins().empty() && Y(coin) > PaddleLine - 1.0f) {
      EXPECT_GE(Y(coin), PaddleLine) << "not taken above the paddle line";
      Step();
    }
    EXPECT_TRUE(_world->ActiveCoins().empty()) << "taken once below the paddle line";
    EXPECT_LT(Y(coin), PaddleLine);
    // At 4.5 units a second and 60 frames a second a coin falls 0.075 units per frame, so a coin
    // taken in its first frame below the line is no deeper than that.
    EXPECT_GT(Y(coin), PaddleLine - 4.5f / 60.0f) << "in the first frame below it";
    EXPECT_EQ(_world->FallingObjectCount(), 0u);
    EXPECT_TRUE(Called(c.credit));
    EXPECT_TRUE(Called("sound Coin"));
    EXPECT_TRUE(Called("return GameCoin"));
    EXPECT_FALSE(coin->ActiveSelf()) << "back in its pool";
    // The script ends with this pass, so the generator must let go of it before the next one
    // begins.
    engine::Random::SetSource(nullptr);
  }
}

TEST_F(WorldTest, OneCircleOneCoinAndOneChangerAreResolvedPerFrame) {
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  _world->QueueCircle(TrackType::Left, CircleType::Avoid, Delay::Short);
  _world->QueueCircle(TrackType::Right, CircleType::HitRight, Delay::Short);
  _world->QueueChanger(PaddleStateType::ToggleSeperate, Delay::Short);
  _world->QueueChanger(PaddleStateType::ToggleReverse, Delay::Short);
  _world->QueueCoin(Delay::Short);
  _world->QueueCoin(Delay::Short);
  // Everything below both lines at once.
  for (const auto& c : _world->ActiveCircles()) MoveTo(c.object, -6.0f);
  // Heights are now equal, so within each kind the order of queueing decides which object goes
  // first.
  for (const auto& c : _world->ActivePaddleChangers()) MoveTo(c.object, -6.0f);
  for (const auto& c : _world->ActiveCoins()) MoveTo(c, -6.0f);
  _calls.clear();
  Step();
  EXPECT_EQ(_world->NotesHit(), 1) << "the lowest circle, an Avoid one, passed untouched: right";
  EXPECT_EQ(_world->StrikeCount(), 0);
  EXPECT_EQ(CountOf("addCoin 2 0.3"), 0);
  EXPECT_EQ(CountOf("addCoin 1 0.3"), 1);
  // One changer takes effect per frame, and they build on each other: NormalTogether becomes
  // NormalSeparate here, and the reversing one turns that into ReversedSeparate in the next frame.
  EXPECT_TRUE(Called("paddles NormalSeparate"));
  EXPECT_FALSE(Called("paddles ReversedSeparate"));
  EXPECT_EQ(_world->ActiveCircles().size(), 1u);
  EXPECT_EQ(_world->ActivePaddleChangers().size(), 1u);
  EXPECT_EQ(_world->ActiveCoins().size(), 1u);
  // Forgets the first frame, so the counts below are those of the second frame alone.
  _calls.clear();
  Step();
  EXPECT_EQ(_world->StrikeCount(), 1) << "the HitRight circle that nobody caught";
  EXPECT_TRUE(Called("paddles ReversedSeparate"));
  EXPECT_EQ(CountOf("addCoin 1 0.3"), 1) << "the strike reset the multiplier before the coin";
  EXPECT_EQ(_world->FallingObjectCount(), 0u);
  EXPECT_EQ(CountOf("return Circle"), 1);
  EXPECT_EQ(CountOf("return PaddleChanger"), 1);
}

TEST_F(WorldTest, ACircleResolvesThroughItsOwnComponentWhenOneIsBound) {
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  std::vector<bool> judged;
  // A bound hook receives the verdict in place of the world's own handling and gives the circle
  // back itself. The world then adds no strike, even for the two circles judged wrong.
  _world->hooks.resolveCircle = [&](engine::GameObject& circle, bool correctly) {
    judged.push_back(correctly);
    _world->ReturnFallingCircle(circle);
  };
  _world->QueueCircle(TrackType::Left, CircleType::HitLeft, Delay::Short);
  _world->QueueCircle(TrackType::Left, CircleType::Avoid, Delay::Short);
  _world->QueueCircle(TrackType::Left, CircleType::HitAny, Delay::Short);
  for (const auto& c : _world->ActiveCircles()) MoveTo(c.object, -6.0f);
  // One circle is resolved per frame, so three circles need three frames. No paddle touches them
  // at that height, which is wrong for HitLeft and HitAny and right for Avoid.
  Step(3);
  EXPECT_EQ(judged, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(_world->StrikeCount(), 0) << "judging is the circle's own";
  EXPECT_EQ(_world->FallingObjectCount(), 0u);
}

TEST_F(WorldTest, ReturningACircleNotInPlayChangesNothing) {
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  _world->QueueCircle(TrackType::Left, CircleType::HitLeft, Delay::Short);
  auto& stranger = engine::GameObject::Create("Stranger");
  // The object was never queued, so neither the list nor the separate count of falling objects may
  // go down; a count lowered here would no longer match the field.
  _world->ReturnFallingCircle(stranger);
  EXPECT_EQ(_world->ActiveCircles().size(), 1u);
  EXPECT_EQ(_world->FallingObjectCount(), 1u);
}

TEST_F(WorldTest, WhileThePauseScreenIsUpNothingMovesButTheCity) {
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  _world->QueueCircle(TrackType::Center, CircleType::HitAny, Delay::Long);
  const auto circle = _world->ActiveCircles()[0].object;
  _pauseScreen = true;
  EXPECT_FALSE(_world->IsPlaying());
  const float y = Y(circle);
  // The height and the wave timer must both hold still: if the timer ran on, a wave would be due
  // too early after the pause.
  const float timer = _world->WaveTimer();
  const engine::Color city = _world->CityColor();
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Y(circle), y);
  EXPECT_FLOAT_EQ(_world->WaveTimer(), timer);
  EXPECT_FALSE(_world->CityColor() == city) << "the city keeps cycling";
  _pauseScreen = false;
  Step();
  EXPECT_LT(Y(circle), y);
  EXPECT_GT(_world->WaveTimer(), timer);
}

TEST_F(WorldTest, AContinueEmptiesTheFieldAndClearsStrikesWhenPlayResumes) {
  _world->_gameContinueAnimationTime = 0.5f;
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  for (int i = 0; i < 7; ++i) _world->ConsecutiveHit();
  _world->QueueCircle(TrackType::Center, CircleType::HitAny, Delay::Short);
  // Leaves a reversed arrangement on record that the paddles have not reached yet, which the
  // continue has to forget.
  _world->QueueChanger(PaddleStateType::ToggleReverse, Delay::Short);
  _world->TakeStrike();
  _world->TakeStrike();
  _world->TakeStrike();
  _world->UIGameContinueFailed();
  EXPECT_EQ(_world->GameState(), State::GameOver);
  _calls.clear();
  // A continue is still accepted from the GameOver state, after the earlier offer was declined.
  _world->UIGameContinuePassed();
  // The new state comes first, so what follows sees it; the rest may come in any order.
  ASSERT_FALSE(_calls.empty());
  EXPECT_EQ(_calls.front(), "state GameContinueAnimation");
  EXPECT_EQ(SortedCalls(), Sorted({"state GameContinueAnimation", "pause not allowed", "event UIGameContinueYes",
                                   "returnAllPooled", "musicVolume 0.8", "paddles NormalTogether"}));
  EXPECT_EQ(_world->FallingObjectCount(), 0u);
  EXPECT_TRUE(_world->ActiveCircles().empty());
  EXPECT_TRUE(_world->ActivePaddleChangers().empty());
  EXPECT_EQ(_world->ConsecutiveNotesHit(), 0);
  EXPECT_EQ(_world->PointMultiplier(), 1);
  // The queued reversal is gone along with its object, so the record agrees with the paddles,
  // which were just put back to NormalTogether.
  EXPECT_EQ(_world->PreviouslySpawnedPaddleType(), PaddleStateType::NormalTogether);
  EXPECT_EQ(_world->StrikeCount(), 3) << "strikes stay until play resumes";
  StepSeconds(0.6);
  EXPECT_EQ(_world->StrikeCount(), 0);
  EXPECT_TRUE(Called("strikes 0"));
  // Play after a continue has a state of its own. Code that asks whether the song is running
  // should use IsPlaying, as a comparison with GamePlaying would miss this one.
  EXPECT_EQ(_world->GameState(), State::GameContinuePlaying);
  EXPECT_TRUE(_world->IsPlaying());
}

TEST_F(WorldTest, LeavingAContinueGoesStraightToTheGameOverScreen) {
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  _calls.clear();
  _world->UIGameContinueFailed();
  EXPECT_EQ(_world->GameState(), State::GameOver);
  EXPECT_TRUE(Called("displayGameOver"));
  EXPECT_FALSE(Called("saveGame"));
  EXPECT_FALSE(Called("fadeOut 0"));
}

TEST_F(WorldTest, ClearingTheGameBringsBackTheMenu) {
  _world->_gameStartAnimationTime = 0.25f;
  StartSong();
  _calls.clear();
  _world->ClearGame();
  ASSERT_FALSE(_calls.empty());
  EXPECT_EQ(_calls.front(), "state GameNotPlaying");
  // The menu hides the play screen over the start animation time, here 0.25 s. Only the state
  // change has a fixed place, at the front; the rest is compared sorted.
  EXPECT_EQ(SortedCalls(), Sorted({"state GameNotPlaying", "pause allowed", "returnAllPooled", "hide 0.25",
                                   "playMenuMusic"}));
}

TEST_F(WorldTest, GameOverIsOfferedOnceAndOnlyOutsideTheGameOverStates) {
  _world->_gameOverAnimationTime = 0.5f;
  StartSong();
  _calls.clear();
  _world->GameOver();
  // The second call finds the animation already running and must not enter the state again. The
  // call after the animation likewise leaves GameOver as it is, so the screen cannot fall back
  // into the animation.
  _world->GameOver();
  EXPECT_EQ(CountOf("state GameOverAnimation"), 1);
  StepSeconds(0.6);
  EXPECT_EQ(_world->GameState(), State::GameOver);
  _world->GameOver();
  EXPECT_EQ(_world->GameState(), State::GameOver);
}

TEST_F(WorldTest, LeavingDuringTheFirstGameIsReported) {
  struct Case {
    int gamesPlayed;
    double secondsInScene;
    bool quit, beforeEngagement;
  };
  // Quitting is reported only when exactly one game has been played; zero and two both stay
  // silent. The second event also needs a short stay: 1 s in the scene sends it and 61 s does not.
  for (const Case& c :
       {Case{1, 1, true, true}, Case{1, 61, true, false}, Case{2, 1, false, false}, Case{0, 1, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.gamesPlayed << " games, " << c.secondsInScene << " s");
    _gamePlayCounter = c.gamesPlayed;
    StepSeconds(c.secondsInScene);
    _calls.clear();
    _engine->SetApplicationPaused(true);
    Step();
    EXPECT_EQ(Called("event GameQuit"), c.quit);
    EXPECT_EQ(Called("event GameQuitBeforeEngagement"), c.beforeEngagement);
    _calls.clear();
    _engine->SetApplicationPaused(false);
    Step();
    EXPECT_FALSE(Called("event GameQuit")) << "resuming sends nothing";
    // Dropping the engine and setting up again gives the next case a fresh scene. Otherwise the
    // time spent in the scene would add up across the cases.
    _engine = nullptr;
    SetUp();
  }
}

TEST_F(WorldTest, TheDumpShowsThePlayState) {
  OnlySong(8);
  Step();
  _world->StartGame();
  // Hit, strike, hit tells the counters apart: the strike ends the streak, so it reads 1, while
  // the total of notes hit keeps both and reads 2. Nothing falls yet, as the song is still in its
  // start animation.
  _world->ConsecutiveHit();
  _world->TakeStrike();
  _world->ConsecutiveHit();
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
    // An unknown field reads as null, so this stops before the value is used.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, c.value) << value->ToJson();
  }
  ASSERT_NE(dump.Read("noteTarget"), nullptr);
  EXPECT_EQ(dump.Read("noteTarget")->AsNumber(), _world->MaxNotesToHit());
  ASSERT_NE(dump.Read("speed"), nullptr);
  EXPECT_EQ(dump.Read("speed")->AsNumber(), 0.0) << "a strike stops the fall";
}

TEST(WorldCameraTest, TheCameraOpensWithTheScreensShape) {
  struct Case {
    int width, height;
    float fieldOfView;  // 7 x height / width + 20 degrees
  };
  // The angle grows with the height of the screen relative to its width: 540 x 960 gives 7 x
  // 1.7778 + 20 = 32.4444, and the squarer 600 x 800 gives 29.3333.
  for (const Case& c : {Case{540, 960, 32.4444f}, Case{1080, 2340, 35.1667f}, Case{600, 800, 29.3333f}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    engine::Engine engine(engine::EngineConfig{
        .randomSeed = 1, .screenWidth = c.width, .screenHeight = c.height, .echoLogToConsole = false});
    // The tagged camera has to exist before the controller is added, because the angle is checked
    // straight after that with no frame run in between.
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
  _pauseScreen = true;
  engine::Time::SetTimeScale(0);
  Step();  // the colour of the last frame's tween step shows in this one
  const engine::Color before = _world->CityColor();
  StepSeconds(2.0);
  const engine::Color after = _world->CityColor();
  // The time scale is global, so it is restored before the check.
  engine::Time::SetTimeScale(1);
  _pauseScreen = false;
  EXPECT_FALSE(after == before) << "the city stood still under a stopped clock";
}

TEST_F(WorldTest, TheCityCyclesItsHueAndSwingsItsAlphaInEveryState) {
  auto& city = engine::GameObject::Create("City").AddComponent<engine::SpriteRenderer>(engine::SpriteRef{});
  _world->_citySpriteRenderer = engine::Handle<engine::SpriteRenderer>(&city);
  struct Case {
    double at;    // seconds since start
    float alpha;  // 0.5 .. 1 and back over 8 s each way
    bool red;     // hue near 0 (at the start and again after each 25 s loop)
  };
  double now = 0;
  // The alpha reaches its top at 8 s and 24 s and its bottom at 16 s. At 25.04 s a straight line
  // would already be down to about 0.935, outside the tolerance, so the swing has to flatten out
  // near its ends. The hue has just begun its second loop there and is red again.
  for (const Case& c : {Case{0.02, 0.5f, true}, Case{8.0, 1.0f, false}, Case{16.0, 0.5f, false},
                        Case{25.04, 1.0f, true} /* just past the third top */}) {
    SCOPED_TRACE(testing::Message() << c.at << " s");
    // The times in the table count from the start, so each case steps only the difference from the
    // one before.
    StepSeconds(c.at - now);
    now = c.at;
    const engine::Color shown = city.GetColor();
    EXPECT_TRUE(shown == _world->CityColor());
    EXPECT_NEAR(shown.a, c.alpha, 0.02f);
    EXPECT_EQ(shown.r > 0.99f && shown.g < 0.5f && shown.b < 0.5f, c.red)
        << shown.r << " " << shown.g << " " << shown.b;
  }
  EXPECT_EQ(_world->GameState(), State::GameNotPlaying) << "it cycles outside play too";
}
