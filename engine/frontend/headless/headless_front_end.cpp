#include "engine/frontend/headless/headless_front_end.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/display_info.h"
#include "engine/render/backend/sdl/sdl_renderer.h"
#include "engine/render/image_file.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Describe(const SdlRenderer& renderer, const HeadlessConfig& config) {
  DisplayFacts facts;
  facts.graphicsDeviceName = "SDL software renderer";
  facts.graphicsApiName = renderer.BackendName();
  facts.graphicsApiVersion = renderer.VersionText();
  facts.maxTextureSize = renderer.MaxTextureSize();
  facts.displayWidth = facts.windowWidth = config.width;
  facts.displayHeight = facts.windowHeight = config.height;
  facts.refreshRate = config.frameSeconds > 0.0 ? static_cast<int>(std::lround(1.0 / config.frameSeconds)) : 0;
  facts.dpi = config.dpi;
  facts.headless = true;
  DisplayInfo::Set(std::move(facts));
}

// A run that draws nothing gets a renderer without a canvas worth the name:
// the one-pixel surface answers what the display facts ask of the renderer and
// spares the megabytes of a full canvas that would never be drawn into.
std::unique_ptr<SdlRenderer> RendererFor(const HeadlessConfig& config) {
  if (config.draw || !SdlRenderer::IsOffscreenSize(config.width, config.height))
    return SdlRenderer::Offscreen(config.width, config.height);
  return SdlRenderer::Offscreen(1, 1);
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(Engine& engine, HeadlessConfig config)
    : _engine(engine), _config(std::move(config)), _renderer(RendererFor(_config)) {
  if (!(_config.frameSeconds > 0.0)) _config.frameSeconds = 1.0 / 60.0;
  if (_config.randomSeed != 0) Random::InitState(_config.randomSeed);
  Screen::SetSize(_config.width, _config.height);
  Input::SetTouchSupported(_config.touchSupported);
  Describe(*_renderer, _config);
  // Sound: loopback, opened before any game code can open the default device. A device's
  // clock is the wall clock: the music, and all that follows it, would not repeat.
  if (_config.openSoundOutput) {
    _config.openSoundOutput();
  } else {
    _engine.Service<AudioSystem>().Open({.mode = AudioOutputMode::Loopback, .mix = false});
  }
  if (_config.draw) RenderSystem::Get().SetRenderer(_renderer.get());
}

HeadlessFrontEnd::~HeadlessFrontEnd() {
  // The engine may outlive us; it must not draw with a renderer that is gone.
  if (Engine::Exists() && &Engine::Current() == &_engine) {
    RenderSystem& system = RenderSystem::Get();
    if (system.GetRenderer() == _renderer.get()) system.SetRenderer(nullptr);
  }
}

void HeadlessFrontEnd::RunFrame() {
  if (_frames == 0) _pacingOrigin = SteadySeconds();
  Input::BeginFrame();
  _gamepad.Feed();
  if (_inputHook) _inputHook(_frames);
  _engine.Step(_config.frameSeconds);
  ++_frames;
  _simulatedSeconds += _config.frameSeconds;
  if (_config.pacedToRealTime) {
    double wait = _pacingOrigin + _simulatedSeconds - SteadySeconds();
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
}

void HeadlessFrontEnd::RunFrames(int count) {
  for (int i = 0; i < count && !_engine.QuitRequested(); ++i) RunFrame();
}

void HeadlessFrontEnd::RunSeconds(double seconds) {
  RunFrames(static_cast<int>(std::lround(seconds / _config.frameSeconds)));
}

bool HeadlessFrontEnd::RunUntil(FunctionRef<bool()> predicate, double maxSeconds) {
  const double end = _simulatedSeconds + maxSeconds;
  while (!predicate()) {
    // Half a frame of slack, so that rounding of the running sum does not add a frame.
    if (_engine.QuitRequested() || _simulatedSeconds + _config.frameSeconds * 0.5 > end) return false;
    RunFrame();
  }
  return true;
}

PixelBuffer HeadlessFrontEnd::Capture() {
  if (_config.draw) return _renderer->ReadPixels();
  // Nothing is ever drawn: the canvas a drawing run would show before its first frame.
  return PixelBuffer::Transparent(_config.width, _config.height);
}

Outcome<void> HeadlessFrontEnd::Screenshot(const std::string& path) {
  if (!_config.draw) return Outcome<void>::Failure("this run draws no frames");
  PixelBuffer pixels = Capture();
  return SavePng(pixels, path);
}

void HeadlessFrontEnd::Shutdown() { _engine.Shutdown(); }

}  // namespace engine
