// Finds the UI graphics under a screen point across every canvas, topmost first.
//
// Screen-overlay canvases come first, highest sorting order first (at equal
// orders the canvas enabled later is on top, as it is drawn later); world-space
// canvases follow, highest sorting order first, then nearest to the camera.
// Within a canvas, later in drawing order is higher. Only active, enabled
// raycast targets count, and nothing outside a RectMask above it.
#pragma once

#include <vector>

#include "engine/math/vector2.h"

namespace engine {

class Canvas;
class Graphic;

class UiRaycaster {
 public:
  struct Hit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
  };

  static void RaycastAll(Vector2 screenPoint, std::vector<Hit>& hits);
};

}  // namespace engine
