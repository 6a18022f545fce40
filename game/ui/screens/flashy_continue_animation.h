// Makes the continue offer flash: over the offer's length it switches the
// "hide" objects off one by one and steps a light along the "show" objects, on
// real time so it runs while the game is paused. Stopping leaves the objects
// as they are; the next play sets them up again.
//
// Scene data: both arrays need at least three entries (fewer: the play is
// logged and not started). On the continue offer's object. Main thread only.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class FlashyContinueAnimation : public engine::Component {
 public:
  // Each array needs this many entries.
  static constexpr std::size_t kMinimumEntries = 3;

  // Scene data.
  std::vector<engine::Handle<engine::GameObject>> _hideTheseObjectsArray;
  std::vector<engine::Handle<engine::GameObject>> _showTheseObjectsArray;

  // Every hide entry on, every show entry off, then the flashing, paced by
  // `animationLenth` seconds (it ends well before they are up).
  void PlayContinueAnimation(float animationLenth);
  void StopContinueAnimation();

  bool Playing() const;

 private:
  engine::Routine Flash(float step);
  void SetHide(std::size_t index, bool on);
  void SetShow(std::size_t index, bool on);

  engine::RoutineHandle _animationCoroutine;
  bool _playing = false;
};

}  // namespace game
