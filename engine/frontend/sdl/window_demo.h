// A small scene in the desktop window, to check by eye (or under Xvfb) that the
// window, its renderer, text, sprites and particles work on a machine: a city
// skyline, coins, a paddle bar, a looping burst and a line of text.
// `chroma-catch --window-demo` style tools call it; the game never does.
#pragma once

#include <string>

namespace engine {

struct WindowDemoOptions {
  int frames = 0;              // 0: until the window is closed
  std::string screenshotPath;  // saved after the last frame when set (needs frames > 0)
  bool fullscreen = false;
};

// Makes its own Engine (there must be none yet). Returns 0 on success, 1 when
// the window cannot open or the screenshot cannot be saved (the reason is logged).
int RunWindowDemo(const WindowDemoOptions& options);

}  // namespace engine
