// The developer overlay on the debug object: its canvas, drawn over every
// other, the overlay root, DebugController and the two panels. The scene adds
// it in debug and QA builds, before DebugException, which takes the log panel.
#pragma once

#include "engine/core/game_object.h"
#include "game/debug/debug_controller.h"

namespace game {

class DebugOverlayPrefab {
 public:
  static constexpr int kSortingOrder = 100;

  static DebugController& Build(engine::GameObject& debugObject);
};

}  // namespace game
