#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/input/input.h"

namespace engine {

namespace {
Engine* current = nullptr;

std::uint32_t ClockSeed() {
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  auto seed = static_cast<std::uint32_t>(now ^ (now >> 32));
  return seed == 0 ? 1u : seed;
}
}  // namespace

Engine::Engine(EngineConfig config) {
  if (current) throw std::logic_error("only one Engine may exist at a time");
  current = this;
  Log::SetConsoleEcho(config.echoLogToConsole);
  Time::Reset();
  Input::Reset();
  Random::SetSource(nullptr);
  Random::InitState(config.randomSeed != 0 ? config.randomSeed : ClockSeed());
  Screen::SetSize(config.screenWidth, config.screenHeight);
  Lifecycle::Reset();
  SceneManager::Reset();
  Service<WallClock>();  // from here on the clock's state is this engine's
}

Engine::~Engine() {
  Shutdown();
  // Services go last, newest first: objects may have used them on their way out.
  while (!_services.empty()) _services.pop_back();
  SceneManager::Reset();
  Lifecycle::Reset();
  // A source of random draws chosen for this run is not the next one's.
  Random::SetSource(nullptr);
  Time::SetTimeScale(1.0f);
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no Engine exists");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::Step(double unscaledDeltaSeconds) {
  Time::Advance(unscaledDeltaSeconds);
  RunSystems(FramePhase::UiEvents);
  Lifecycle::StartPass();
  Lifecycle::UpdatePass();
  Lifecycle::LateUpdatePass();
  _routines.Tick(Time::GameTime(), Time::RealtimeSinceStartup(), Time::FrameCount());
  RunSystems(FramePhase::Tweens);
  RunSystems(FramePhase::Physics);
  Lifecycle::DestroyPass();
  SceneManager::Tick();
  Lifecycle::DestroyPass();  // a newly woken scene may have refused a second singleton
  RunSystems(FramePhase::Audio);
  RunSystems(FramePhase::Network);
  RunSystems(FramePhase::Draw);
  // What was pressed this frame is over; the front end feeds the next frame's events.
  Input::BeginFrame();
}

void Engine::RunSystems(FramePhase phase) {
  auto& list = _systems[static_cast<std::size_t>(phase)];
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->Tick();
}

void Engine::AddSystem(FramePhase phase, FrameSystem& system) {
  auto& list = _systems[static_cast<std::size_t>(phase)];
  if (std::find(list.begin(), list.end(), &system) == list.end()) list.push_back(&system);
}

void Engine::RemoveSystem(FramePhase phase, FrameSystem& system) {
  std::erase(_systems[static_cast<std::size_t>(phase)], &system);
}

void Engine::SetApplicationPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  Lifecycle::ApplicationPause(paused);
}

int Engine::FrameRateNow() const {
  if (!_resting || _restingFrameRate <= 0) return _targetFrameRate;
  return _targetFrameRate <= 0 ? _restingFrameRate : std::min(_targetFrameRate, _restingFrameRate);
}

void Engine::Shutdown() {
  if (_shutDown) return;
  _shutDown = true;
  Lifecycle::ApplicationQuit();
  SceneManager::UnloadAll();
}

}  // namespace engine
