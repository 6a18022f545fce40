#include "engine/frontend/headless/headless_front_end.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/display_info.h"
#include "engine/render/backend/sdl/image_file.h"
#include "engine/render/backend/sdl/sdl_renderer.h"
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
    : engine_(engine), config_(std::move(config)), renderer_(RendererFor(config_)) {
  if (!(config_.frameSeconds > 0.0)) config_.frameSeconds = 1.0 / 60.0;
  if (config_.randomSeed != 0) Random::InitState(config_.randomSeed);
  Screen::SetSize(config_.width, config_.height);
  Input::SetTouchSupported(config_.touchSupported);
  Describe(*renderer_, config_);
  // Sound: loopback, opened before any game code can open the default device.
  if (config_.openSoundOutput) config_.openSoundOutput();
  if (config_.draw) RenderSystem::Get().SetRenderer(renderer_.get());
}

HeadlessFrontEnd::~HeadlessFrontEnd() {
  // The engine may outlive us; it must not draw with a renderer that is gone.
  if (Engine::Exists() && &Engine::Current() == &engine_) {
    RenderSystem& system = RenderSystem::Get();
    if (system.GetRenderer() == renderer_.get()) system.SetRenderer(nullptr);
  }
}

void HeadlessFrontEnd::RunFrame() {
  if (frames_ == 0) pacingOrigin_ = SteadySeconds();
  Input::BeginFrame();
  gamepad_.Feed();
  if (inputHook_) inputHook_(frames_);
  engine_.Step(config_.frameSeconds);
  ++frames_;
  simulatedSeconds_ += config_.frameSeconds;
  if (config_.pacedToRealTime) {
    double wait = pacingOrigin_ + simulatedSeconds_ - SteadySeconds();
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
}

void HeadlessFrontEnd::RunFrames(int count) {
  for (int i = 0; i < count && !engine_.QuitRequested(); ++i) RunFrame();
}

void HeadlessFrontEnd::RunSeconds(double seconds) {
  RunFrames(static_cast<int>(std::lround(seconds / config_.frameSeconds)));
}

bool HeadlessFrontEnd::RunUntil(FunctionRef<bool()> predicate, double maxSeconds) {
  const double end = simulatedSeconds_ + maxSeconds;
  while (!predicate()) {
    // Half a frame of slack, so that rounding of the running sum does not add a frame.
    if (engine_.QuitRequested() || simulatedSeconds_ + config_.frameSeconds * 0.5 > end) return false;
    RunFrame();
  }
  return true;
}

PixelBuffer HeadlessFrontEnd::Capture() {
  if (config_.draw) return renderer_->ReadPixels();
  // Nothing is ever drawn: the canvas a drawing run would show before its first frame.
  return PixelBuffer::Transparent(config_.width, config_.height);
}

Outcome<void> HeadlessFrontEnd::Screenshot(const std::string& path) {
  if (!config_.draw) return Outcome<void>::Failure("this run draws no frames");
  PixelBuffer pixels = Capture();
  return SavePng(pixels, path);
}

void HeadlessFrontEnd::Shutdown() { engine_.Shutdown(); }

}  // namespace engine
