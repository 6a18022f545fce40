// The size of the game's drawing surface in pixels, as the front end reports it.
#pragma once

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace engine
