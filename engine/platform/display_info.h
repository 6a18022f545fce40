// The one record of what the front end found out about the screen and the
// drawing back end: the renderer actually in use, the display mode, the window,
// the density. The front end that opens the output fills it (again whenever the
// window changes); Device hands it to the game, whose device panel shows it.
// Plain facts, empty or 0 where the platform does not say. Main thread.
#pragma once

#include <string>

namespace engine {

struct DisplayFacts {
  std::string graphicsDeviceName;  // the GPU's own name, or "SDL software renderer"
  std::string graphicsApiName;     // SDL's name of the renderer in use: "opengl", "opengles2", "software", ...
  std::string graphicsApiVersion;  // e.g. "SDL 2.26.5 (opengl)"
  int shaderLevel = 0;             // e.g. 45 for 4.5; 0: no shaders or not known
  int graphicsMemoryMb = 0;        // 0: unknown
  int maxTextureSize = 0;          // pixels; 0: no limit reported
  int displayWidth = 0;            // the current display mode, pixels
  int displayHeight = 0;
  int refreshRate = 0;             // Hz; 0: unknown
  int windowWidth = 0;             // the window's output (or the offscreen surface), pixels
  int windowHeight = 0;
  float dpi = 0.0f;                // pixels per inch of the output; 0: unknown
  bool headless = false;           // drawn off-screen for tests and scripted runs
};

class DisplayInfo {
 public:
  // Empty until a front end has opened its output.
  static const DisplayFacts& Current();
  static void Set(DisplayFacts facts);
};

}  // namespace engine
