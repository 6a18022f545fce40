// The size of the game's drawing surface (the canvas) in pixels, as the front
// end reports it. The rest of what is known about the display, its density
// included, is in DisplayInfo.
#pragma once

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
};

}  // namespace engine
