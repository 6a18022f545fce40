// A small scene that shows the engine at work, the first thing the program opens
// until the game's own scenes take its place: falling discs and a turning star
// (tweens), a coin that pulses on a timer (timed routines), particle bursts, and
// a panel of UI widgets (buttons, slider, toggle, dropdown, text field, scroll
// list, rich text, filled bars) with a sound on click.
#pragma once

#include "engine/core/scene_manager.h"

namespace game {

class ShowcaseScene {
 public:
  static constexpr const char* Name = "Showcase";
  static engine::SceneDefinition Definition();

 private:
  static void Build(engine::Scene& scene);
};

}  // namespace game
