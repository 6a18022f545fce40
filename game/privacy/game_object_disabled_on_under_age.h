// Marks a scene object that must not be shown to children (a rate button, a
// link to the studio's pages or stores): at start, and whenever the age gate
// settles on a range under 13 (DisabledOnUnderAge), the object is active
// exactly when the player's range is not YoungerThanThirteen. Main thread only.
#pragma once

#include "engine/core/component.h"

namespace game {

class GameObjectDisabledOnUnderAge : public engine::Component {
 public:
  void DisabledOnUnderAge();

 protected:
  void Start() override { DisabledOnUnderAge(); }
};

}  // namespace game
