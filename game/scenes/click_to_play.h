// Until the screens are there, a press anywhere plays: the first one starts a
// song, and once a song is over the next one clears the field and starts
// another. Any other press is left to the paddles. Sits on an object of its own
// in the game scene (PlayField), so that taking it out is one line there when
// the main menu's play button and the game-over screen take over.
//
// Reads the mouse's primary button and every finger. Main thread only.
#pragma once

#include "engine/core/component.h"

namespace game {

class ClickToPlay : public engine::Component {
 public:
  // A press began in this frame: the mouse's primary button or a finger.
  static bool PressedThisFrame();

 protected:
  void Update() override;
};

}  // namespace game
