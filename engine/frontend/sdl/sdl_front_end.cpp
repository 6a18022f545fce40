#include "engine/frontend/sdl/sdl_front_end.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/quiet_standard_error.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/display_info.h"
#include "engine/render/asset_folder.h"
#include "engine/render/backend/sdl/sdl_renderer.h"
#include "engine/render/image_file.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

// The first frame has no previous one to measure against.
constexpr double kFirstFrameSeconds = 1.0 / 60.0;
// SDL's default DPI guess when the display does not tell.
constexpr float kFallbackDpi = 96.0f;

// The GPU's own name through OpenGL, when the renderer runs on it.
std::string OpenGlRendererName() {
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  // glGetString answers for the current context, so without one the name stays empty and
  // DescribeDisplay builds one from the SDL backend's name.
  if (!getString || !SDL_GL_GetCurrentContext()) return {};
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  return name ? reinterpret_cast<const char*>(name) : std::string{};
}

// SDL's video drivers that open no window anyone can see.
bool IsInvisibleDriver(const char* driver) {
  // SDL returns null while no video driver is running, and strcmp must not be given that.
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The GLSL version as a whole number (4.60 -> 46), when the renderer runs on OpenGL.
int OpenGlShaderLevel() {
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString || !SDL_GL_GetCurrentContext()) return 0;
  constexpr unsigned int kGlShadingLanguageVersion = 0x8B8C;
  const unsigned char* text = getString(kGlShadingLanguageVersion);
  if (!text) return 0;
  // "4.60 NVIDIA ..." or, on OpenGL ES, "OpenGL ES GLSL ES 3.20".
  const char* digits = reinterpret_cast<const char*>(text);
  while (*digits && !(*digits >= '0' && *digits <= '9')) ++digits;
  int major = 0, minor = 0;
  // "%1d" takes a single digit of the minor version: "4.60" yields 4 and 6, hence 46. Reading all
  // of "60" would give 100.
  if (std::sscanf(digits, "%d.%1d", &major, &minor) != 2 || major <= 0) return 0;
  return major * 10 + minor;
}

}  // namespace

// Without a display SDL quietly picks a driver that draws into memory: the game
// would say "Window open" and run for ever with nothing on screen. Only someone
// who asked for that driver by name gets it.
Outcome<void> SdlFrontEnd::RefuseInvisibleDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!IsInvisibleDriver(driver)) return Outcome<void>::Success();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // The whole variable has to equal the driver's name; a value that merely contains it is still
  // refused.
  if (asked != nullptr && std::strcmp(asked, driver) == 0) {
    Log::Warning(std::string("Runs off-screen: SDL_VIDEODRIVER=") + driver + " shows no window");
    return Outcome<void>::Success();
  }
  return Outcome<void>::Failure(std::string("no display to open a window on (SDL found only its '") + driver +
                                "' driver; is DISPLAY or WAYLAND_DISPLAY set?)");
}

SdlFrontEnd::SdlFrontEnd(Engine& engine, SdlFrontEndConfig config)
    : _engine(engine), _config(std::move(config)), _gamepads(std::make_unique<SdlGamepads>()) {}

SdlFrontEnd::~SdlFrontEnd() {
  if (Engine::Exists() && &Engine::Current() == &_engine) {
    RenderSystem& system = RenderSystem::Get();
    if (_renderer && system.GetRenderer() == _renderer.get()) system.SetRenderer(nullptr);
  }
  _renderer.reset();  // its textures first, while the window and SDL still exist
  if (_window) SDL_DestroyWindow(_window);
  _gamepads.reset();  // closes the pads while their subsystem is up
  if (_gamepadsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Outcome<void> SdlFrontEnd::Open() {
  if (_window) return Outcome<void>::Success();
  // One pointer kind: no touch events made up from the mouse (mouse events made up
  // from touches are told apart by SDL_TOUCH_MOUSEID and skipped).
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // By name: older SDL releases read the window class from the environment only, newer ones as hints too.
  for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
    SDL_SetHint(name, _config.windowClass.c_str());
    SDL_setenv(name, _config.windowClass.c_str(), 0);
  }
  SDL_SetHint("SDL_APP_NAME", _config.title.c_str());
  int started = 0;
  {
    // Looking for Wayland prints a line of its own on an X-only or headless machine.
    QuietStandardError quiet;
    started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  // Pads are welcome, not needed: without the controller interface the keyboard and mouse still play.
  if (started == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) _gamepadsStarted = true;
  if (started != 0) return Outcome<void>::Failure(std::string("Cannot start SDL video: ") + SDL_GetError());
  _videoStarted = true;
  if (auto refused = RefuseInvisibleDriver(); !refused.Ok()) return refused;

  int width = std::max(_config.windowWidth, 90);
  int height = std::max(_config.windowHeight, 160);
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 9 / 10) {
    // A short display: keep the window's shape, fit it on screen.
    width = width * (usable.h * 9 / 10) / height;
    height = usable.h * 9 / 10;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (_config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _window =
      SDL_CreateWindow(_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!_window) return Outcome<void>::Failure(std::string("Cannot open the window: ") + SDL_GetError());
  SetWindowIcon();
  try {
    _renderer = SdlRenderer::ForWindow(_window, _engine.VSync());
  } catch (const std::exception& failure) {
    SDL_DestroyWindow(_window);
    _window = nullptr;
    return Outcome<void>::Failure(failure.what());
  }
  _vsyncApplied = _engine.VSync();
  Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
  UpdateLayout();
  // Sound waits for the second frame (see SdlFrontEndConfig::openSoundOutput).
  _soundOutputPending = static_cast<bool>(_config.openSoundOutput);
  RenderSystem::Get().SetRenderer(_renderer.get());
  Log::Info("Window open: " + _renderer->VersionText() + ", canvas " + std::to_string(_letterbox.width) + "x" +
            std::to_string(_letterbox.height));
  return Outcome<void>::Success();
}

void SdlFrontEnd::SetWindowIcon() {
  if (_config.iconFile.empty()) return;
  auto pixels = LoadImageFile(AssetFolder::Resolve(_config.iconFile));
  if (!pixels) {
    Log::Info("No window icon: " + pixels.Error());
    return;
  }
  PixelBuffer& icon = pixels.Value();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(_window, surface);
  SDL_FreeSurface(surface);
}

void SdlFrontEnd::UpdateLayout() {
  int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
  _renderer->TargetSize(outputWidth, outputHeight);
  SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
  if (outputWidth <= 0 || outputHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return;  // minimised
  _letterbox = Letterbox::Fit(outputWidth, outputHeight);
  _renderer->SetCanvasArea(_letterbox.x, _letterbox.y, _letterbox.width, _letterbox.height);
  Screen::SetSize(_letterbox.width, _letterbox.height);
  const float scaleX = static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
  const float scaleY = static_cast<float>(outputHeight) / static_cast<float>(windowHeight);
  _mapper.SetLayout(_letterbox, scaleX, scaleY, outputWidth, outputHeight);
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f)
    dpi = kFallbackDpi;
  DescribeDisplay(outputWidth, outputHeight, dpi * scaleX);
}

void SdlFrontEnd::DescribeDisplay(int outputWidth, int outputHeight, float dpi) {
  DisplayFacts facts;
  facts.graphicsApiName = _renderer->BackendName();
  facts.graphicsApiVersion = _renderer->VersionText();
  std::string gpu = facts.graphicsApiName.rfind("opengl", 0) == 0 ? OpenGlRendererName() : std::string{};
  facts.graphicsDeviceName = gpu.empty() ? "SDL " + facts.graphicsApiName + " renderer" : gpu;
  facts.maxTextureSize = _renderer->MaxTextureSize();
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window), &mode) == 0) {
    facts.displayWidth = mode.w;
    facts.displayHeight = mode.h;
    facts.refreshRate = mode.refresh_rate;
  }
  facts.windowWidth = outputWidth;
  facts.windowHeight = outputHeight;
  facts.dpi = dpi;
  facts.shaderLevel = facts.graphicsApiName.rfind("opengl", 0) == 0 ? OpenGlShaderLevel() : 0;
  DisplayInfo::Set(std::move(facts));
}

void SdlFrontEnd::Run() {
  if (!_window) throw std::logic_error("SdlFrontEnd::Run before a successful Open");
  while (RunFrame()) {
  }
  _engine.Shutdown();
}

bool SdlFrontEnd::RunFrame() {
  const auto frameStart = std::chrono::steady_clock::now();
  Input::BeginFrame();
  SDL_Event event;
  const bool unseen = Unseen();
  if (unseen && SDL_WaitEventTimeout(&event, kUnseenWaitMilliseconds)) Handle(event);
  // Nobody sees an unseen window's frames: they are gathered, not drawn.
  _renderer->SetUnseen(unseen);
  while (SDL_PollEvent(&event)) Handle(event);
  if (_engine.QuitRequested()) return false;
  if (_inputHook) _inputHook();

  if (_engine.VSync() != _vsyncApplied) {
    _vsyncApplied = _engine.VSync();
    if (!_renderer->SetVSync(_vsyncApplied)) Log::Warning("The display driver cannot change vertical sync");
  }
  if (_soundOutputPending && !_firstFrame) {
    _soundOutputPending = false;
    _config.openSoundOutput();
  }
  double dt = _firstFrame ? kFirstFrameSeconds : std::chrono::duration<double>(frameStart - _lastFrameStart).count();
  _firstFrame = false;
  _lastFrameStart = frameStart;
  _engine.Step(dt);
  ++_framesRun;
  TakePendingScreenshot();  // before Present: afterwards the back buffer is undefined
  _renderer->Present();
  CapFrameRate(frameStart);
  return !_engine.QuitRequested();
}

bool SdlFrontEnd::Unseen() const {
  return (SDL_GetWindowFlags(_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlFrontEnd::Handle(const SDL_Event& event) {
  // Shown again, uncovered, resized: what the window showed may be gone.
  if (event.type == SDL_WINDOWEVENT) _renderer->Redraw();
  if (_gamepads->Handle(event)) return;
  const SdlInputMapper::Action action = _mapper.Handle(event);
  if (action == SdlInputMapper::Action::Pause) _gamepads->ReleaseAll();
  Act(action);
}

void SdlFrontEnd::Act(SdlInputMapper::Action action) {
  switch (action) {
    case SdlInputMapper::Action::Quit:
      _engine.RequestQuit();
      break;
    case SdlInputMapper::Action::ToggleFullscreen:
      ToggleFullscreen();
      break;
    case SdlInputMapper::Action::Screenshot:
      RequestScreenshot(AutomaticScreenshotPath());
      break;
    case SdlInputMapper::Action::Pause:
      _engine.SetApplicationPaused(true);
      break;
    case SdlInputMapper::Action::Resume:
      _engine.SetApplicationPaused(false);
      break;
    case SdlInputMapper::Action::Resized:
      UpdateLayout();
      break;
    case SdlInputMapper::Action::None:
      break;
  }
}

void SdlFrontEnd::CapFrameRate(std::chrono::steady_clock::time_point frameStart) {
  if (Unseen()) return;  // the next frame waits for an event instead
  const int target = _engine.FrameRateNow();
  if (target <= 0 || _config.pacedByHost) return;
  const auto due = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(1.0 / target));
  std::this_thread::sleep_until(due);
}

void SdlFrontEnd::OutputSize(int& width, int& height) const {
  width = height = 0;
  if (_renderer) _renderer->TargetSize(width, height);
}

void SdlFrontEnd::RequestScreenshot(std::string path) { _pendingScreenshot = std::move(path); }

void SdlFrontEnd::TakePendingScreenshot() {
  if (_pendingScreenshot.empty()) return;
  std::string path = std::move(_pendingScreenshot);
  _pendingScreenshot.clear();
  _lastScreenshot = SavePng(_renderer->ReadPixels(), path);
  if (_lastScreenshot)
    Log::Info("Screenshot saved to " + path);
  else
    Log::Error(_lastScreenshot.Error());
}

std::string SdlFrontEnd::AutomaticScreenshotPath() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string folder = _config.screenshotFolder.empty() ? "." : _config.screenshotFolder;
  return folder + "/chroma-catch-" + stamp + "-" + std::to_string(_framesRun) + ".png";
}

void SdlFrontEnd::ToggleFullscreen() {
  if (!_window) return;
  Uint32 next = Fullscreen() ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (SDL_SetWindowFullscreen(_window, next) != 0)
    Log::Warning(std::string("Cannot change fullscreen: ") + SDL_GetError());
  UpdateLayout();
}

bool SdlFrontEnd::Fullscreen() const {
  return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine
