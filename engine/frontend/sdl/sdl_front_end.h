// The desktop (and, through SDL, the phone) front end: a resizable portrait
// window, its renderer, the event pump and the frame loop.
//
// The canvas is the largest 9:16 area of the window's output in real pixels
// (high-density screens draw at full resolution), centred, with black bars;
// Screen reports the canvas size and input positions are canvas pixels with the
// origin bottom-left. F11 and Alt+Enter toggle fullscreen; F12 saves a
// screenshot. Game controllers are opened as they are plugged in (SdlGamepads). Losing focus or being minimised pauses
// the application (Engine::SetApplicationPaused); closing the window quits through Engine::Shutdown, which lets every
// component save (OnApplicationQuit).
//
// A frame: Input::BeginFrame, the events, Engine::Step(measured frame time),
// a pending screenshot, Present, then a sleep to Engine::FrameRateNow() (the
// target frame rate, or the resting one while the game rests);
// Engine::VSync() is applied to the renderer whenever it changes. While the
// window is minimised or hidden, a frame first waits for an event (at most
// kUnseenWaitMilliseconds) instead of sleeping to the frame rate and draws
// nothing, so an unseen game takes next to no processor time and still notices
// being shown again.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/outcome.h"
#include "engine/frontend/sdl/letterbox.h"
#include "engine/frontend/sdl/sdl_gamepads.h"
#include "engine/frontend/sdl/sdl_input_mapper.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlRenderer;

struct SdlFrontEndConfig {
  std::string title = "Chroma Catch";
  // The window's class (X11 WM_CLASS, the Wayland app id): the .desktop entry's name, which
  // ties the window to its menu entry and icon.
  std::string windowClass = "chroma-catch";
  // The window's icon, a PNG inside the asset folder; a missing one leaves SDL's.
  std::string iconFile = "icons/chroma-catch-256.png";
  int windowWidth = 540;  // window coordinates (points); shrunk to fit a small display
  int windowHeight = 960;
  bool fullscreen = false;
  std::string screenshotFolder = ".";  // where F12 saves
  // Called once, at the start of the second frame: open the sound output on the
  // machine's sound device. The first frame (a silent splash) goes on screen
  // without waiting for it, as finding a sound card can take a tenth of a
  // second. Empty: whatever plays first opens the default output.
  std::function<void()> openSoundOutput;
  // The host paces the frames (a browser's animation timer): no sleep to the
  // target frame rate, which in a page would only spin.
  bool pacedByHost = false;
};

class SdlFrontEnd {
 public:
  SdlFrontEnd(Engine& engine, SdlFrontEndConfig config = {});
  // Closes the window (if Shutdown was not run, objects are freed by the engine later).
  ~SdlFrontEnd();
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  // Starts SDL video, opens the window and its renderer, and hands the renderer
  // to the RenderSystem. Fails with SDL's reason (no display, no renderer); a
  // machine without a display fails too, rather than running invisibly, unless
  // SDL_VIDEODRIVER names an off-screen driver on purpose.
  Outcome<void> Open();
  bool IsOpen() const { return _window != nullptr; }

  // Frames until the window closes or the game asks to quit; then Engine::Shutdown.
  void Run();
  // One frame; false once a quit was asked for (the frame is then not stepped).
  bool RunFrame();

  // Runs each frame after the events are pumped and before the step: what
  // plays a player's part (a bot's finger) feeds its input here.
  void SetInputHook(std::function<void()> hook) { _inputHook = std::move(hook); }

  // Saves the next finished frame (the canvas) as a PNG at `path`.
  void RequestScreenshot(std::string path);
  // The outcome of the last screenshot taken (Success before any).
  const Outcome<void>& LastScreenshot() const { return _lastScreenshot; }

  void ToggleFullscreen();
  bool Fullscreen() const;

  const Letterbox& Canvas() const { return _letterbox; }
  // The drawing surface's size in real pixels (the canvas is a part of it).
  void OutputSize(int& width, int& height) const;
  SdlRenderer& Renderer() { return *_renderer; }
  SDL_Window* Window() const { return _window; }

  static constexpr int kUnseenWaitMilliseconds = 1000;

 private:
  Outcome<void> RefuseInvisibleDriver();
  // The window's icon from the asset folder's iconFile.
  void SetWindowIcon();
  void UpdateLayout();
  void DescribeDisplay(int outputWidth, int outputHeight, float dpi);
  // Minimised or hidden.
  bool Unseen() const;
  void Handle(const SDL_Event& event);
  void Act(SdlInputMapper::Action action);
  void TakePendingScreenshot();
  void CapFrameRate(std::chrono::steady_clock::time_point frameStart);
  std::string AutomaticScreenshotPath() const;

  Engine& _engine;
  SdlFrontEndConfig _config;
  bool _videoStarted = false;
  bool _gamepadsStarted = false;
  std::unique_ptr<SdlGamepads> _gamepads;
  SDL_Window* _window = nullptr;
  std::unique_ptr<SdlRenderer> _renderer;
  SdlInputMapper _mapper;
  Letterbox _letterbox;
  bool _vsyncApplied = true;
  std::string _pendingScreenshot;
  Outcome<void> _lastScreenshot = Outcome<void>::Success();
  std::chrono::steady_clock::time_point _lastFrameStart{};
  bool _firstFrame = true;
  bool _soundOutputPending = false;
  std::uint64_t _framesRun = 0;
  std::function<void()> _inputHook;
};

}  // namespace engine
