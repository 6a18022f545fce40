// Runs the game without a window or a sound device: the real frame loop at a
// fixed frame time, drawing through SDL's software renderer into a surface, so
// tests, scripted runs and benchmarks see exactly what a player would, on any
// machine, with no display.
//
// Each frame: Input::BeginFrame, the virtual gamepad (unplugged until a caller
// plugs it in), the input hook (the caller feeds Input here),
// Engine::Step(frameSeconds), then, when paced, a sleep to real time. The engine
// is seeded once at construction so that a run repeats.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/function_ref.h"
#include "engine/core/outcome.h"
#include "engine/frontend/headless/virtual_gamepad.h"
#include "engine/render/renderer.h"

namespace engine {

class SdlRenderer;

struct HeadlessConfig {
  int width = 540;  // canvas pixels (Screen::Width / Height)
  int height = 960;
  double frameSeconds = 1.0 / 60.0;  // every frame's unscaled time
  bool pacedToRealTime = false;      // false: as fast as the machine goes
  std::uint32_t randomSeed = 1;      // 0: keep the seed the engine was made with
  float dpi = 96.0f;
  // false: frames are not drawn (faster runs that only read state); Capture
  // then stays black and Screenshot fails.
  bool draw = true;
  // What Input::TouchSupported answers: a phone (the default: scripts and tests press with fingers, and
  // the paddles follow a finger) or a desktop with a mouse alone.
  bool touchSupported = true;
  // Called once in the constructor, before any frame: open the sound output
  // (loopback mode, say, mixed for a capture). Empty: loopback without mixing,
  // so the sources play on in step with simulated time and a seeded run repeats.
  std::function<void()> openSoundOutput;
};

class HeadlessFrontEnd {
 public:
  // The frame number (0 for the first frame) the hook is called for.
  using InputHook = std::function<void(std::uint64_t frame)>;

  // Takes over drawing for the engine (RenderSystem) until destroyed. Throws
  // std::runtime_error when the software renderer cannot be made (bad size).
  HeadlessFrontEnd(Engine& engine, HeadlessConfig config = {});
  ~HeadlessFrontEnd();
  HeadlessFrontEnd(const HeadlessFrontEnd&) = delete;
  HeadlessFrontEnd& operator=(const HeadlessFrontEnd&) = delete;

  // Called every frame between Input::BeginFrame and Engine::Step.
  void SetInputHook(InputHook hook) { _inputHook = std::move(hook); }
  // The pad a script or a test plugs in, steers and presses.
  VirtualGamepad& Gamepad() { return _gamepad; }

  void RunFrame();
  // Stops early once the engine is asked to quit.
  void RunFrames(int count);
  // Whole frames covering `seconds` of simulated time (rounded to the nearest).
  void RunSeconds(double seconds);
  // Runs frames until the predicate holds (checked before each frame), the
  // engine is asked to quit, or maxSeconds of simulated time have run. True when
  // the predicate held.
  bool RunUntil(FunctionRef<bool()> predicate, double maxSeconds);

  // The last drawn frame (a black canvas before the first one).
  PixelBuffer Capture();
  // The last drawn frame as a PNG file; a failure when frames are not drawn.
  Outcome<void> Screenshot(const std::string& path);

  // Calls OnApplicationQuit everywhere and frees the scene (Engine::Shutdown).
  void Shutdown();

  std::uint64_t FramesRun() const { return _frames; }
  double SimulatedSeconds() const { return _simulatedSeconds; }
  const HeadlessConfig& Config() const { return _config; }
  // In a run that draws nothing its surface is a single pixel, not the canvas.
  SdlRenderer& Renderer() { return *_renderer; }

 private:
  Engine& _engine;
  HeadlessConfig _config;
  std::unique_ptr<SdlRenderer> _renderer;
  InputHook _inputHook;
  VirtualGamepad _gamepad;
  std::uint64_t _frames = 0;
  double _simulatedSeconds = 0.0;
  double _pacingOrigin = 0.0;  // steady-clock seconds at the first frame
};

}  // namespace engine
