// The wave tables: each variant's circles, changers and gaps for scripted rolls,
// the mirror and colour swap, the branches on the queued paddle state and on a
// won song, skipped changers, and the placement arithmetic.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "tests/game/gameplay/world_fixture.h"

namespace {

// Float draws: true is 0 (at or below any chance), false is 1.
constexpr float T = 0.0f;
constexpr float F = 1.0f;
// The roulette draw that picks wave type t out of five equal weights.
constexpr float Type(int t) { return (static_cast<float>(t) + 0.5f) / 5.0f; }

struct WaveCase {
  const char* name;
  bool won;
  // The queued paddle state before the wave.
  game::PaddleStateType before;
  // Float draws after the type, mirror and swap: the pattern's rolls, then the coin roll.
  std::vector<float> rolls;
  // Integer draws: the changer state p (PingPong, WW) and the variant.
  std::vector<int> ints;
  int type;
  const char* expected;
};

}  // namespace

class WaveTest : public WorldTest {
 protected:
  // A song on the Easy speed (Short gap 1 s) with the field empty.
  void SetUp() override {
    WorldTest::SetUp();
    StartSong(0);
  }

  // One wave with the given draws; mirror and colour swap off unless asked.
  std::string Spawn(int type, std::vector<float> rolls, std::vector<int> ints, bool mirror = false, bool swap = false) {
    engine::ScriptedRandomSource script;
    script.PushFloat(Type(type));
    script.PushFloat(mirror ? T : F);
    script.PushFloat(swap ? T : F);
    for (float f : rolls) script.PushFloat(f);
    script.PushFloat(F);  // the coin roll, should the pattern not have used it
    for (int i : ints) script.PushInt(i);
    engine::Random::SetSource(&script);
    _spawned.clear();
    _world->SpawnWave();
    engine::Random::SetSource(nullptr);
    NoteCoins();
    return Notation();
  }

  // A new song on the same speed: empty lists, paddles together; won when asked.
  void FreshField(bool won = false) {
    _world->ClearGame();
    _world->StartGame();
    if (won) WinSong();
  }

  // The paddles queued as `state` before a wave, without anything left on the field.
  void QueuePaddles(game::PaddleStateType state) {
    _world->QueueChanger(state, Delay::Short);
    _spawned.clear();
  }
};

TEST_F(WaveTest, EveryVariantSpawnsItsTable) {
  using P = game::PaddleStateType;
  const P NT = P::NormalTogether;
  const P NS = P::NormalSeparate;
  const std::vector<WaveCase> cases = {
      {"ZigZag 0 plain", false, NT, {F}, {0}, 0, "Lr Cr Rr Rl Cl Ll"},
      {"ZigZag 0 with changers", false, NT, {T}, {0}, 0, "Lr Cr Rr {RT} Rl Cl Ll {NT}"},
      {"ZigZag 1 with changers", false, NT, {T}, {1}, 0, "{RT} Lr Cr Rr Rl Cl Ll {NT}"},
      {"ZigZag 2", false, NT, {T}, {2}, 0, "Lr Cr Rr Rl Cl Ll Lr Cr Rr"},
      {"ZigZag 3 changer branch", false, NT, {T}, {3}, 0, "Lr Cr Rr Ra {RT} La Ll Cl Rl {NT}"},
      {"ZigZag 3 circle branch", false, NT, {F}, {3}, 0, "Lr Cr Rr Ra Ca La Ll Cl Rl"},
      {"ZigZag 4 won, NS", true, NT, {T}, {4}, 0, "{NS} Lx:M Cx:M Rx:M Rx:M Cx:M Lx:M {NT}"},
      {"ZigZag 4 won, RS", true, NT, {F}, {4}, 0, "{RS} Lx:M Cx:M Rx:M Rx:M Cx:M Lx:M {NT}"},
      {"PingPong 0", false, NT, {T}, {0, 0}, 1, "Ll Rr Ll Rr {RT}:M Rr Ll {NT}"},
      {"PingPong 0 won", true, NT, {F}, {0, 0}, 1, "Ll Rr Ll Rr Rr Ll Rx Ca Lx"},
      {"PingPong 1 together", false, NT, {F}, {0, 1}, 1, "Ll Rr Ll Rr Rl Lr Ll Rr"},
      {"PingPong 1 separated by its changer", false, NT, {T}, {1, 1}, 1, "{NS} Ll Rr Ll Rr Ra La La Rr {NT}"},
      {"PingPong 1 NT skipped while together", false, NT, {T}, {0, 1}, 1, "Ll Rr Ll Rr Rl Lr Ll Rr"},
      {"PingPong 1 separated from before", false, NS, {F}, {0, 1}, 1, "Ll Rr Ll Rr Ra La La Rr"},
      // Apart and swapped, the wave is mirrored (or, rolled the other way, colour-swapped).
      {"PingPong 2 separated", false, NT, {T, T}, {3, 2}, 1, "{RS} Rl Lr Lx:M Rx:M Lr {NT}"},
      {"PingPong 2 separated, swapped", false, NT, {T, F}, {3, 2}, 1, "{RS} Lr Rl Rx:M Lx:M Rl {NT}"},
      {"PingPong 2 together", false, NT, {F}, {3, 2}, 1, "Ll Rr Rl Lr Ll Rr"},
      {"PingPong 3 won", true, NT, {F}, {0, 3}, 1, "Ll Rr {RT}:M Ll Rr {NT}:M Ll Rr {RT}:M Ll Rr {NT}"},
      {"PingPong 4 won, separated, c",
       true,
       NT,
       {T, T},
       {1, 4},
       1,
       "{NS} Ll Rr Lx Rx {NT}:M Rl Lr Rl Lr Rl Lx Rl Lr Ca"},
      {"PingPong 4 won, together, no c", true, NT, {F, F}, {1, 4}, 1, "Ll Rr Lx Rx Rl:M Lr Rl Lx Rl Lr Ca"},
      // Reversed paddles without a mirror swap the colours of the whole wave.
      {"WW 0", false, NT, {T}, {2, 0}, 2, "{RT} Rl La Cl La Rl {NT}"},
      {"WW 1 not won, c", false, NT, {F, T}, {0, 1}, 2, "Rr La Ra La Rr La"},
      {"WW 1 won, no c", true, NT, {F, F}, {0, 1}, 2, "Rr La Cx La Rr"},
      {"WW 2 not won", false, NT, {F}, {0, 2}, 2, "Rr Cr Rr"},
      {"WW 2 won", true, NT, {F}, {0, 2}, 2, "Rr Lx Cr Lx Rr"},
      {"WW 3 won, NS", true, NT, {F, T}, {0, 3}, 2, "{NS} Cx Rx Lx:M Cx:M Lx Rx {NT}"},
      {"WW 3 won, RS", true, NT, {F, F}, {0, 3}, 2, "{RS} Cx Rx Lx:M Cx:M Lx Rx {NT}"},
      {"Stairs 0, c", false, NT, {T}, {0}, 3, "{RT} Rr Cr Lr Rr Cr Lr {NT} Cr"},
      {"Stairs 0, no c", false, NT, {F}, {0}, 3, "Rr Cr Lr Rr Cr Lr"},
      {"Stairs 1 not won, c", false, NT, {T}, {1}, 3, "{NS} Ra Cr La Ra Cr Lx {NT} Cr"},
      {"Stairs 1 not won, no c", false, NT, {F}, {1}, 3, "Rr Cr La Rl Cr Lx"},
      {"Stairs 1 won, c", true, NT, {T}, {1}, 3, "{NS} Ra Cr Lx Rx Cr Lx {NT} Cx"},
      {"Stairs 2 won, c", true, NT, {T}, {2}, 3, "{NS} Rx Cr Lx Rx Cl Lx {NT} Cx"},
      {"Stairs 3 won, c and d", true, NT, {T, T}, {3}, 3, "Rr Cr Lr {RT} Rl Cl Ll {NT} Rr Cr Lr {RT} Rl Cl Ll {NT} Cx"},
      {"Stairs 3 won, no c, no d", true, NT, {F, F}, {3}, 3, "Rr Cr Lr Rl Cl Ll {RT} Rr Cr Lr Rl Cl Ll"},
      {"Loops 0", false, NT, {}, {0}, 4, "Ca {NS} La:0 Ra {NT} Ca {NS} La Ra {NT}"},
      {"Loops 0 won", true, NT, {}, {0}, 4, "Ca {NS} La:0 Ra {NT} Ca {NS} La Cx Ra {NT}"},
      {"Loops 1 reversed",
       false,
       P::ReversedTogether,
       {},
       {1},
       4,
       "Ca {RS} La:0 Ra {RT} Rr Ll Rl Ca Lr Rr Ll {RS} La Ra {NT}"},
  };
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshField(c.won);
    if (c.before != game::PaddleStateType::NormalTogether) QueuePaddles(c.before);
    EXPECT_EQ(Spawn(c.type, c.rolls, c.ints), c.expected);
  }
}

TEST_F(WaveTest, TheMirrorSwapsTracksAndTheColourSwapSwapsKinds) {
  struct Case {
    bool mirror, swap;
    const char* expected;
  };
  // ZigZag variant 2 starts with Lr Cr Rr Rl.
  for (const Case& c :
       {Case{false, false, "Lr Cr Rr Rl Cl Ll Lr Cr Rr"}, Case{true, false, "Rr Cr Lr Ll Cl Rl Rr Cr Lr"},
        Case{false, true, "Ll Cl Rl Rr Cr Lr Ll Cl Rl"}, Case{true, true, "Rl Cl Ll Lr Cr Rr Rl Cl Ll"}}) {
    SCOPED_TRACE(testing::Message() << "mirror " << c.mirror << ", swap " << c.swap);
    FreshField();
    EXPECT_EQ(Spawn(0, {F}, {2}, c.mirror, c.swap), c.expected);
    EXPECT_EQ(_world->FlipPatternHorizontally(), c.mirror);
    EXPECT_EQ(_world->FlipCirclesHorizontally(), c.swap);
  }
}

TEST_F(WaveTest, AChangerAdjustsTheFlagsBeforeAnyCircle) {
  using P = game::PaddleStateType;
  struct Case {
    const char* name;
    int type;
    P p;
    bool mirror, swap;
    std::vector<float> extra;  // rolls after b (WW's reversed-separate roll)
    bool mirrorAfter, swapAfter;
  };
  const std::vector<Case> cases = {
      {"PingPong NS with mirror sets the swap", 1, P::NormalSeparate, true, false, {}, true, true},
      {"PingPong NS with swap sets the mirror", 1, P::NormalSeparate, false, true, {}, true, true},
      {"PingPong NS without flags keeps them", 1, P::NormalSeparate, false, false, {}, false, false},
      {"PingPong RT without mirror sets the swap", 1, P::ReversedTogether, false, false, {}, false, true},
      {"PingPong RT with mirror keeps them", 1, P::ReversedTogether, true, false, {}, true, false},
      {"PingPong RS rolls mirror on", 1, P::ReversedSeparate, true, true, {T}, true, false},
      {"PingPong RS rolls swap on", 1, P::ReversedSeparate, false, false, {F}, false, true},
      {"PingPong TR keeps them", 1, P::ToggleReverse, false, true, {}, false, true},
      {"WW RS rolls mirror on", 2, P::ReversedSeparate, false, true, {T}, true, false},
      {"WW RS rolls swap on", 2, P::ReversedSeparate, true, false, {F}, false, true},
      {"WW NS like PingPong", 2, P::NormalSeparate, true, false, {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshField();
    QueuePaddles(P::NormalTogether);
    std::vector<float> rolls{T};
    rolls.insert(rolls.end(), c.extra.begin(), c.extra.end());
    rolls.push_back(F);  // WW 1's extra circle
    // Variant 1 of both types; p as given.
    Spawn(c.type, rolls, {static_cast<int>(c.p), 1}, c.mirror, c.swap);
    EXPECT_EQ(_world->FlipPatternHorizontally(), c.mirrorAfter);
    EXPECT_EQ(_world->FlipCirclesHorizontally(), c.swapAfter);
  }
}

TEST_F(WaveTest, TheVariantDrawDependsOnTheWonSong) {
  // The range of the variant draw is what keeps won-only variants out: script
  // the lowest and highest integer the draw may return and see which come out.
  struct Case {
    int type;
    bool won;
    int low, high;  // the variants at the two ends of the draw
  };
  for (const Case& c :
       {Case{0, false, 0, 3}, Case{0, true, 1, 4}, Case{1, false, 0, 2}, Case{1, true, 0, 4}, Case{2, false, 0, 2},
        Case{2, true, 1, 3}, Case{3, false, 0, 1}, Case{3, true, 1, 3}, Case{4, false, 0, 1}, Case{4, true, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << (c.won ? " won" : " not won"));
    FreshField(c.won);
    // A recording source that reports the bounds of each integer draw.
    struct Bounds final : engine::RandomSource {
      std::vector<std::pair<int, int>> seen;
      float NextFloat() override { return _c < 1 ? (++_c, _type) : 1.0f; }
      int NextInt(int min, int max) override {
        seen.emplace_back(min, max);
        return min;
      }
      float _type = 0;
      int _c = 0;
    } bounds;
    bounds._type = Type(c.type);
    engine::Random::SetSource(&bounds);
    _world->SpawnWave();
    engine::Random::SetSource(nullptr);
    ASSERT_FALSE(bounds.seen.empty());
    EXPECT_EQ(bounds.seen.back().first, c.low);
    EXPECT_EQ(bounds.seen.back().second - 1, c.high);
  }
}

TEST_F(WaveTest, ThreeShortCirclesAndACoinStandAboveEachOther) {
  FreshField();
  _spawned.clear();
  for (int i = 0; i < 3; ++i) _world->QueueCircle(TrackType::Center, CircleType::HitAny, Delay::Short);
  ASSERT_EQ(_spawned.size(), 3u);
  EXPECT_FLOAT_EQ(_spawned[0].y, 2.5f);
  EXPECT_FLOAT_EQ(_spawned[1].y, 5.0f);
  EXPECT_FLOAT_EQ(_spawned[2].y, 7.5f);
  EXPECT_FLOAT_EQ(_world->NextWaveDelay(), 1.5f);
  _world->QueueCoin(Delay::Short);
  ASSERT_EQ(_world->ActiveCoins().size(), 1u);
  EXPECT_FLOAT_EQ(_world->ActiveCoins()[0]->transform().Position().y, 10.0f);
  EXPECT_FLOAT_EQ(_world->NextWaveDelay(), 2.0f);
  // The coin keeps up to 12.5 free: the next Short object stands at 15.
  _world->QueueCircle(TrackType::Left, CircleType::HitAny, Delay::Short);
  EXPECT_FLOAT_EQ(_spawned.back().y, 15.0f);
  EXPECT_FLOAT_EQ(_world->ActiveCircles().back().object->transform().Position().x, -2.0f);
}

TEST_F(WaveTest, AWaveWaitsHalfItsGapsAndOneShortGapMore) {
  // Stairs variant 0 without its changers: six Short circles.
  FreshField();
  Spawn(3, {F}, {0});
  EXPECT_FLOAT_EQ(_world->NextWaveDelay(), 6 * 0.5f + 1.0f);
  FreshField();
  Spawn(3, {F, T}, {0});  // with the coin
  EXPECT_FLOAT_EQ(_world->NextWaveDelay(), 7 * 0.5f + 1.0f);
  EXPECT_EQ(Notation(), "Rr Cr Lr Rr Cr Lr coin");
}

TEST_F(WaveTest, AChangerReservesAGapAndASecond) {
  FreshField();
  _world->QueueChanger(PaddleStateType::ToggleSeperate, Delay::Medium);
  EXPECT_FLOAT_EQ(_world->NextWaveDelay(), 1.0f + 1.0f);
  EXPECT_EQ(_world->PreviouslySpawnedPaddleType(), PaddleStateType::NormalSeparate);
  _world->QueueCircle(TrackType::Right, CircleType::HitLeft, Delay::Short);
  EXPECT_EQ(Notation(), "{NS}:M Rl");
  EXPECT_FLOAT_EQ(_spawned[1].y, 5.0f + 2.5f + 2.5f);
}

TEST_F(WaveTest, AChangerThatChangesNothingIsSkipped) {
  FreshField();
  _world->QueueChanger(PaddleStateType::NormalTogether, Delay::Short);
  EXPECT_TRUE(_world->ActivePaddleChangers().empty());
  EXPECT_EQ(_world->FallingObjectCount(), 0u);
  EXPECT_FLOAT_EQ(_world->NextWaveDelay(), 0.0f);
  _world->QueueCircle(TrackType::Center, CircleType::HitAny, Delay::Short);
  EXPECT_FLOAT_EQ(_spawned.back().y, 2.5f) << "no height was used";
}

TEST(PaddleStateTest, RequestsResolveAgainstTheQueuedState) {
  using P = game::PaddleStateType;
  struct Case {
    P requested, previous, expected;
  };
  for (const Case& c : {Case{P::ToggleReverse, P::NormalTogether, P::ReversedTogether},
                        Case{P::ToggleReverse, P::NormalSeparate, P::ReversedSeparate},
                        Case{P::ToggleReverse, P::ReversedTogether, P::NormalTogether},
                        Case{P::ToggleReverse, P::ReversedSeparate, P::NormalSeparate},
                        Case{P::ToggleSeperate, P::NormalTogether, P::NormalSeparate},
                        Case{P::ToggleSeperate, P::NormalSeparate, P::NormalTogether},
                        Case{P::ToggleSeperate, P::ReversedTogether, P::ReversedSeparate},
                        Case{P::ToggleSeperate, P::ReversedSeparate, P::ReversedTogether},
                        Case{P::ReversedSeparate, P::NormalTogether, P::ReversedSeparate},
                        Case{P::NormalTogether, P::NormalTogether, P::NormalTogether}}) {
    SCOPED_TRACE(testing::Message() << engine::EnumNames::Name(c.requested) << " after "
                                    << engine::EnumNames::Name(c.previous));
    EXPECT_EQ(game::WorldController::ResolvePaddleState(c.requested, c.previous), c.expected);
  }
}

TEST_F(WaveTest, AnEmptyPoolLeavesItsObjectOutAndTheRestOfTheWaveStands) {
  FreshField();
  _world->QueueCircle(TrackType::Center, CircleType::HitAny, Delay::Short);
  auto& circles = _free[static_cast<std::size_t>(PoolType::Circle)];
  circles.clear();  // every circle is out
  _world->QueueCircle(TrackType::Left, CircleType::HitLeft, Delay::Short);
  EXPECT_EQ(_world->ActiveCircles().size(), 1u);
  EXPECT_FLOAT_EQ(_world->NextWaveDelay(), 0.5f) << "no gap for the circle left out";
  _world->QueueChanger(PaddleStateType::ToggleReverse, Delay::Short);
  EXPECT_EQ(Notation(), "Ca {RT}") << "the changer stands where the missing circle would have";
}
