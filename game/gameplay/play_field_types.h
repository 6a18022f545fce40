// The kinds that falling objects and the paddles are described by. They are
// shared by the play loop, the wave generator, the falling circles, the paddle
// changers and the paddles; FallingCircle and PlayerController take them in as
// their nested TrackType, CircleType and PaddleStateType (a using declaration),
// so every part of the play field speaks the same values.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/enum_names.h"

namespace game {

// The three lanes circles fall down.
enum class TrackType : std::int32_t { Left = 0, Center = 1, Right = 2 };
constexpr auto EnumNameTable(TrackType) {
  using enum TrackType;
  return std::to_array<engine::EnumName<TrackType>>({{Left, "Left"}, {Center, "Center"}, {Right, "Right"}});
}

// Which paddle may catch a circle: either, the left one, the right one, or none.
enum class CircleType : std::int32_t { HitAny = 0, HitLeft = 1, HitRight = 2, Avoid = 3 };
constexpr auto EnumNameTable(CircleType) {
  using enum CircleType;
  return std::to_array<engine::EnumName<CircleType>>(
      {{HitAny, "HitAny"}, {HitLeft, "HitLeft"}, {HitRight, "HitRight"}, {Avoid, "Avoid"}});
}

// How the two paddles stand. The first four are arrangements; the toggles are
// requests that a changer turns into one of them against the arrangement before.
enum class PaddleStateType : std::int32_t {
  NormalTogether = 0,
  NormalSeparate = 1,
  ReversedTogether = 2,
  ReversedSeparate = 3,
  ToggleReverse = 4,
  ToggleSeperate = 5
};
constexpr auto EnumNameTable(PaddleStateType) {
  using enum PaddleStateType;
  return std::to_array<engine::EnumName<PaddleStateType>>({{NormalTogether, "NormalTogether"},
                                                           {NormalSeparate, "NormalSeparate"},
                                                           {ReversedTogether, "ReversedTogether"},
                                                           {ReversedSeparate, "ReversedSeparate"},
                                                           {ToggleReverse, "ToggleReverse"},
                                                           {ToggleSeperate, "ToggleSeperate"}});
}

}  // namespace game
