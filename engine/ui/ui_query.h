// Finds UI objects the way a tester names them and says whether a finger could
// press them, for scripted runs: by name ("Play Button") or by a path of names
// ending at it ("Play Row/Play Button", or from a root, "Canvas/Panel/Play Row/
// Play Button"). An object can be tapped when it is active, has had its first
// frame, is not sliding or scaling in or out (a tween moving it or an ancestor), lies on the screen,
// something on it or above it answers a press (a widget that is interactable, or
// any pointer handler), and the event system's hit test at its centre finds it
// or one of its children, not something drawn over it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.h"
#include "engine/math/vector2.h"

namespace engine {

class GameObject;

class UiQuery {
 public:
  // The first active UI object, in hierarchy order, whose name or path ends
  // with `nameOrPath`; when none is active, the first inactive one (so that a
  // caller can say it is hidden); nullptr when nothing has that name.
  static GameObject* Find(std::string_view nameOrPath);

  // The screen point (pixels, bottom-left origin) at the centre of the object,
  // where a tap lands, or why a tap there would not reach it.
  static Outcome<Vector2> TapPoint(GameObject& object);

  // The names of every widget (button, toggle, slider, ...) that can be tapped
  // now, in hierarchy order.
  static std::vector<std::string> TappableNames();

  // "Canvas/Panel/Play Row/Play Button".
  static std::string PathOf(const GameObject& object);
};

}  // namespace engine
