// Every circle of every generated wave can be taken by the paddle that must take
// it (and every Avoid circle can be kept off), in the arrangement the paddles
// have when it arrives: many seeded waves of each type, before and after the
// song is won, from each arrangement a wave can begin in. The reach is worked
// out from the player's own paddle offsets and x limits for each arrangement,
// and from the paddle's and the circle's sizes in their prefabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/scenes/falling_object_prefabs.h"
#include "game/scenes/player_prefab.h"
#include "tests/game/gameplay/player_fixture.h"

namespace {

using game::CircleType;
using game::PaddleStateType;

// Along x a paddle touches a circle whose centre is nearer than half the paddle plus the circle's radius.
constexpr float kReach = 0.5f * game::PlayerPrefab::kPaddleSize.x + 0.5f * game::FallingObjectPrefabs::kCircleDiameter;
constexpr int kWavesPerCase = 1500;

}  // namespace

class WaveReachTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    StartSong(0);
  }

  // The x range the paddle at `offset` covers in `state`, widened by its reach, holds `x`.
  bool PaddleReaches(float offset, PaddleStateType state, float x) const {
    return x > _player->LowestX(state) + offset - kReach && x < _player->HighestX(state) + offset + kReach;
  }

  // Some place for the player in `state` keeps both paddles off a circle at `x`.
  bool CanKeepOff(PaddleStateType state, float x) const {
    const float lowest = _player->LowestX(state);
    const float highest = _player->HighestX(state);
    const float offsets[2] = {_player->LeftPaddleOffset(state), _player->RightPaddleOffset(state)};
    // A clear place, if there is one, starts at an end of the range or at an edge of a paddle's reach.
    std::vector<float> candidates{lowest, highest};
    for (float offset : offsets)
      for (float side : {-1.0f, 1.0f}) candidates.push_back(x - offset + side * kReach);
    for (float at : candidates) {
      if (at < lowest - 1e-4f || at > highest + 1e-4f) continue;
      if (std::abs(at + offsets[0] - x) >= kReach - 1e-4f && std::abs(at + offsets[1] - x) >= kReach - 1e-4f)
        return true;
    }
    return false;
  }

  bool Reachable(CircleType type, PaddleStateType state, float x) const {
    const bool left = PaddleReaches(_player->LeftPaddleOffset(state), state, x);
    const bool right = PaddleReaches(_player->RightPaddleOffset(state), state, x);
    switch (type) {
      case CircleType::HitLeft:
        return left;
      case CircleType::HitRight:
        return right;
      case CircleType::HitAny:
        return left || right;
      case CircleType::Avoid:
        return CanKeepOff(state, x);
    }
    return false;
  }

  // The arrangement a circle at height `y` meets: the last changer below it sets it.
  PaddleStateType StateAt(PaddleStateType start, float y) const {
    PaddleStateType state = start;
    for (const auto& changer : _world->ActivePaddleChangers())
      if (Y(changer.object) < y) state = changer.newPaddleState;
    return state;
  }

  // Spawns one wave of `type` from `start`; returns the circles no paddle of theirs reaches, in notation.
  std::vector<std::string> UnreachableIn(int type, bool won, PaddleStateType start) {
    _world->ClearGame();
    _world->StartGame();
    if (won) WinSong();
    if (start != PaddleStateType::NormalTogether) _world->QueueChanger(start, Delay::Short);
    _world->_easyWaveProbabilityArray = {0, 0, 0, 0, 0, 0, 0};
    _world->_easyWaveProbabilityArray[static_cast<std::size_t>(type)] = 1;
    _spawned.clear();
    _world->SpawnWave();
    std::vector<std::string> unreachable;
    for (const auto& circle : _world->ActiveCircles()) {
      const float x = circle.object->transform().Position().x;
      const PaddleStateType state = StateAt(start, Y(circle.object));
      if (!Reachable(circle.circle, state, x))
        unreachable.push_back(std::string(engine::EnumNames::Name(circle.circle)) + " at x " + std::to_string(x) +
                              " in " + std::string(engine::EnumNames::Name(state)) + " of \"" + Notation() + "\"");
    }
    return unreachable;
  }
};

TEST_F(WaveReachTest, ThePaddleThatMustTakeACircleReachesIt) {
  using P = PaddleStateType;
  struct Case {
    bool won;
    // The arrangements a wave can begin in: a song starts together, and only
    // a won song's Stairs can leave the paddles swapped after its wave.
    std::vector<P> starts;
  };
  const Case cases[] = {{false, {P::NormalTogether}}, {true, {P::NormalTogether, P::ReversedTogether}}};
  for (const Case& c : cases) {
    for (P start : c.starts) {
      for (int type = 0; type < 5; ++type) {
        SCOPED_TRACE(testing::Message() << engine::EnumNames::Name(static_cast<World::WaveType>(type))
                                        << (c.won ? " won" : " not won") << " from " << engine::EnumNames::Name(start));
        engine::Random::SetSource(nullptr);
        engine::Random::InitState(static_cast<std::uint64_t>(1000 + type));
        int faults = 0;
        std::string first;
        for (int wave = 0; wave < kWavesPerCase; ++wave) {
          const std::vector<std::string> unreachable = UnreachableIn(type, c.won, start);
          faults += static_cast<int>(unreachable.size());
          if (first.empty() && !unreachable.empty()) first = unreachable.front();
          // A wave leaves the paddles in an arrangement a wave may begin in.
          const P after = _world->PreviouslySpawnedPaddleType();
          ASSERT_TRUE(std::ranges::find(c.starts, after) != c.starts.end())
              << "ends in " << engine::EnumNames::Name(after) << ": " << Notation();
        }
        EXPECT_EQ(faults, 0) << "first: " << first;
      }
    }
  }
}

TEST_F(WaveReachTest, TheReachModelTellsReachableFromNot) {
  // Apart, each paddle covers its own side and the centre; together, every track.
  using P = PaddleStateType;
  struct Case {
    CircleType type;
    P state;
    float x;
    bool reachable;
  };
  const Case cases[] = {
      {CircleType::HitLeft, P::NormalSeparate, -2.0f, true},
      {CircleType::HitLeft, P::NormalSeparate, 0.0f, true},
      {CircleType::HitLeft, P::NormalSeparate, 2.0f, false},
      {CircleType::HitRight, P::NormalSeparate, -2.0f, false},
      {CircleType::HitLeft, P::ReversedSeparate, -2.0f, false},
      {CircleType::HitRight, P::ReversedSeparate, 2.0f, false},
      {CircleType::HitRight, P::ReversedSeparate, -2.0f, true},
      {CircleType::HitAny, P::ReversedSeparate, 2.0f, true},
      {CircleType::HitLeft, P::ReversedTogether, -2.0f, true},
      {CircleType::HitRight, P::NormalTogether, -2.0f, true},
      {CircleType::Avoid, P::NormalSeparate, 0.0f, true},
      {CircleType::Avoid, P::NormalTogether, 2.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << engine::EnumNames::Name(c.type) << " at " << c.x << " in "
                                    << engine::EnumNames::Name(c.state));
    EXPECT_EQ(Reachable(c.type, c.state, c.x), c.reachable);
  }
}
