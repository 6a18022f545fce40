// The play loop on a song's grid: where the song starts so that the first
// circle lands on a downbeat, wave delays in whole sixteenths, waves that keep
// to the grid however the frames fall, and each circle's arrival reported with
// the song's position.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "tests/game/gameplay/world_fixture.h"

namespace {

using World = game::WorldController;

TEST(SongGridArithmeticTest, TheSongStartsWhereItsNextDownbeatMeetsTheArrival) {
  struct Case {
    double arrival;
    World::SongTempo tempo;
    double start;
  };
  const Case cases[] = {
      {4.25, {.bpm = 120, .firstDownbeat = 0}, 1.75},       // bars of 2 s: the downbeat at 6
      {4.0, {.bpm = 120, .firstDownbeat = 0}, 0.0},         // on a downbeat already
      {1.5, {.bpm = 120, .firstDownbeat = 2.0}, 0.5},       // before the first bar: its downbeat
      {4.272, {.bpm = 135, .firstDownbeat = 0}, 1.061333},  // bars of 1.7778 s: the third
      {4.25, {.bpm = 0, .firstDownbeat = 0}, 0.0},          // no tempo: from the top
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(World::SongStartFor(c.arrival, c.tempo), c.start, 1e-5) << c.arrival << " at " << c.tempo.bpm;
  }
}

TEST(SongGridArithmeticTest, DelaysRoundToWholeStepsAndAStrikeCostsAThirdOfItsRecovery) {
  struct Rounding {
    double seconds, step, rounded;
  };
  const Rounding roundings[] = {
      {0.5, 1.0 / 9.0, 5.0 / 9.0},  // 4.5 sixteenths at 135 BPM: the later one
      {0.45, 1.0 / 9.0, 4.0 / 9.0},
      {1.0, 0.125, 1.0},
      {0.01, 0.125, 0.125},  // never less than a step
      {0.73, 0.0, 0.73},     // no grid
  };
  for (const Rounding& r : roundings) EXPECT_NEAR(World::RoundToGrid(r.seconds, r.step), r.rounded, 1e-9) << r.seconds;
  struct Lag {
    double left, lag;
  };
  const Lag lags[] = {{3.0, 1.0}, {1.5, 0.125}, {0.0, 0.0}, {-1.0, 0.0}, {4.0, 1.0}};
  for (const Lag& l : lags) EXPECT_NEAR(World::RecoveryLagLeft(l.left, 3.0), l.lag, 1e-9) << l.left;
}

// A song at the Easy band's 135 BPM whose position runs with the frames, as the
// headless sound graph's does: read during a frame, it is where the frame's sound begins.
class SongGridTest : public WorldTest {
 protected:
  static constexpr double kBpm = 135;
  static constexpr double kMediumBpm = 1140.0 / 7.0;
  double _step = 60.0 / kBpm / 4.0;

  // A player who catches every circle, and the song.
  void BindSong() {
    SilenceAndCatchEverything();
    World::Hooks& h = _world->hooks;
    h.playSong = [this](int) { _position = 0, _playing = true; };
    h.songPosition = [this] { return _playing ? _position : -1.0; };
    h.seekSong = [this](double seconds) {
      _position = seconds;
      _seeks.push_back(seconds);
    };
    h.songTempo = [this](int song) {
      const double bpm = song >= 4 ? kMediumBpm : kBpm;
      _step = 60.0 / bpm / 4.0;
      return World::SongTempo{.bpm = bpm, .firstDownbeat = 0};
    };
    h.circleArrived = [this](const World::Arrival& arrival) {
      _arrivals.push_back(arrival.songPosition);
      // A strike inside the frame's update, after the fall, where a circle missed is resolved.
      if (_strikeAtNextArrival) _world->TakeStrike();
      _strikeAtNextArrival = false;
    };
    _world->_catchHeight = 0.5f;
  }
  void PlayFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      if (_playing) _position += Frame;
    }
  }
  // Forty seconds more of play: every circle arriving from `recovered` on lands within 20 ms of the grid.
  void ExpectArrivalsOnTheGridAfter(double recovered) {
    PlayFrames(60 * 40);
    int after = 0, onGrid = 0;
    for (double at : _arrivals) {
      if (at < recovered) continue;
      ++after;
      onGrid += std::abs(OffGrid(at)) <= 0.020 ? 1 : 0;
    }
    ASSERT_GT(after, 20);
    EXPECT_EQ(onGrid, after);
  }

  double OffGrid(double position) const { return position - std::round(position / _step) * _step; }

  double _position = 0;
  bool _playing = false;
  bool _strikeAtNextArrival = false;
  std::vector<double> _seeks;
  std::vector<double> _arrivals;
};

TEST_F(SongGridTest, TheSongStartsForTheFirstCircleAndEveryCircleLandsOnTheGrid) {
  BindSong();
  _world->_gameStartAnimationTime = 0.5f;
  StartSong(0);
  // Easy: 4.5 units a second, a first circle 2.5 units above the spawn point at 0,
  // the arrival line 0.5 above the paddle line at -3.5.
  const double arrival = 0.5 + (2.5 - (-3.5 + 0.5)) / 4.5;
  ASSERT_FALSE(_seeks.empty());
  EXPECT_NEAR(_seeks.front(), World::SongStartFor(arrival, {.bpm = kBpm}), 1e-6);
  PlayFrames(60 * 60);
  ASSERT_GT(_arrivals.size(), 40u);
  const double bar = 16 * _step;
  EXPECT_NEAR(_arrivals.front() / bar, std::round(_arrivals.front() / bar), 1e-3) << "the first circle on a downbeat";
  int onGrid = 0;
  for (double at : _arrivals) onGrid += std::abs(OffGrid(at)) <= 0.020 ? 1 : 0;
  EXPECT_EQ(onGrid, static_cast<int>(_arrivals.size()));
}

TEST_F(SongGridTest, AfterAStrikeTheWavesComeBackToTheGrid) {
  BindSong();
  StartSong(0);
  PlayFrames(60 * 10);
  _world->TakeStrike();
  const double recovered = _position + 3.0;
  ExpectArrivalsOnTheGridAfter(recovered);
}

// At Medium a strike's second is not whole sixteenths, and a second strike
// during the recovery of the first cuts it short: what falls still lands on the grid.
TEST_F(SongGridTest, StrikesInQuickSuccessionAtMediumKeepWhatFallsOnTheGrid) {
  BindSong();
  StartSong(4);
  ASSERT_NEAR(_world->GridStep(), 60.0 / kMediumBpm / 4.0, 1e-12);
  PlayFrames(60 * 10);
  // Just after a wave has spawned, so that it is still high on the field when the recovery ends.
  while (_world->WaveTimer() > 0.5 * Frame) PlayFrames(1);
  _strikeAtNextArrival = true;
  while (_strikeAtNextArrival) PlayFrames(1);
  _strikeAtNextArrival = true;
  while (_strikeAtNextArrival) PlayFrames(1);
  ASSERT_EQ(_world->StrikeCount(), 2);
  const double recovered = _position + 3.0;
  ExpectArrivalsOnTheGridAfter(recovered);
}

// What a strike costs the fall, less whole sixteenths: the field moves by it.
TEST_F(SongGridTest, AStrikeMovesTheFieldByWhatItsStopCostsBeyondWholeSixteenths) {
  struct Case {
    int song;
    double bpm;
    float speed;
  };
  const Case cases[] = {{0, kBpm, 4.5f}, {4, kMediumBpm, 4.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    TearDown();
    SetUp();
    BindSong();
    engine::ScriptedRandomSource script;
    PlayQuietly(script, c.song);
    _world->QueueCircle(TrackType::Left, CircleType::HitLeft, Delay::Short);
    const auto& circle = _world->ActiveCircles().front().object;
    const float before = Y(circle);
    _world->TakeStrike();
    const double step = 60.0 / c.bpm / 4.0;
    const double late = 1.0 - std::round(1.0 / step) * step;  // Easy: 9 sixteenths exactly; Medium: 11 less 13 ms
    EXPECT_NEAR(before - Y(circle), late * c.speed, 1e-4);
  }
}

TEST_F(SongGridTest, WithoutATempoTheWaveTimerKeepsItsOwnCount) {
  BindSong();
  _world->hooks.songTempo = [](int) { return World::SongTempo{}; };
  StartSong(0);
  EXPECT_TRUE(_seeks.empty()) << "the song starts from its top";
  EXPECT_EQ(_world->GridStep(), 0.0);
  PlayFrames(60 * 5);
  EXPECT_FALSE(_arrivals.empty()) << "arrivals are reported all the same";
}

TEST_F(SongGridTest, EachCircleArrivesOnceWithTheSongsPositionInsideTheFrame) {
  BindSong();
  engine::ScriptedRandomSource script;
  PlayQuietly(script);
  _world->QueueCircle(TrackType::Left, CircleType::HitLeft, Delay::Short);
  const auto& circle = _world->ActiveCircles().front().object;
  // The circle crosses the arrival line (-3.0) a third of the way into a frame's fall.
  const float fall = static_cast<float>(4.5 * Frame);
  MoveTo(circle, -3.0f + fall / 3.0f);
  const double before = _position;
  PlayFrames(1);
  ASSERT_EQ(_arrivals.size(), 1u);
  EXPECT_NEAR(_arrivals.front(), before + Frame / 3.0, 1e-4);
  PlayFrames(5);
  EXPECT_EQ(_arrivals.size(), 1u) << "once";
}

}  // namespace
