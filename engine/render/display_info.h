// What the front end found out about the screen and the drawing back end, for
// the developer overlay's device panel. The front end sets it when it opens and
// whenever the window changes; the values are plain facts, empty or 0 when the
// platform does not say.
#pragma once

#include <string>

namespace engine {

struct DisplayFacts {
  std::string graphicsDeviceName;  // e.g. "SDL opengl renderer", "SDL software renderer"
  std::string graphicsApiName;     // SDL's back end name: "opengl", "software", ...
  std::string graphicsApiVersion;  // e.g. "SDL 2.26.5 (opengl)"
  int graphicsMemoryMb = 0;        // 0: unknown
  int maxTextureSize = 0;          // pixels; 0: no limit reported
  int displayWidth = 0;            // the current display mode, pixels
  int displayHeight = 0;
  int refreshRate = 0;             // Hz; 0: unknown
  int windowWidth = 0;             // the window (or offscreen surface), pixels
  int windowHeight = 0;
  float dpi = 0.0f;                // 0: unknown
  bool headless = false;
};

class DisplayInfo {
 public:
  static const DisplayFacts& Current();
  static void Set(DisplayFacts facts);
};

}  // namespace engine
