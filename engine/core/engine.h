// The engine: one frame at a time, in a fixed order.
//
// Step(dt) runs, after the front end has pumped input:
//   1. time advances (scaled time capped, then scaled)
//   2. systems of the UiEvents phase (pointer events)
//   3. start pass: Start of components not yet started
//   4. Update, then LateUpdate, of every enabled component on an active object
//   5. timed routines
//   6. systems of the Tweens phase (game-time and real-time tweens)
//   7. systems of the Physics phase (trigger contacts)
//   8. deferred destruction
//   9. the scene pass (asynchronous loads, scene changes)
//  10. systems of the Audio, Network and Draw phases
//  11. Input's "this frame" flags are cleared (Input::BeginFrame), so a test that
//      feeds input and steps sees each press exactly once; front ends may call
//      BeginFrame again before pumping their events, which changes nothing
// The front end then caps the frame rate.
//
// Services are engine-wide helpers made on first use (tweens, physics, the web
// client, reachability, the device, vibration, the URL opener); they live until
// the engine goes and may register frame systems. A test replaces one with
// SetService before the scene starts. The wall clock's state (WallClock) and the
// URL opener belong to the engine; what the whole process shares (time, input,
// the random generator, the screen size) is reset when an engine is made and
// when it goes, so engines made one after another in one program start alike.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/routine_scheduler.h"

namespace engine {

enum class FramePhase : std::uint8_t { UiEvents = 0, Tweens, Physics, Audio, Network, Draw, Count };

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void Tick() = 0;
};

class EngineService {
 public:
  virtual ~EngineService() = default;
};

struct EngineConfig {
  std::uint32_t randomSeed = 0;  // 0: seeded from the clock
  int screenWidth = 540;
  int screenHeight = 960;
  bool echoLogToConsole = true;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine in use; there is one at a time.
  static Engine& Current();
  static bool Exists();

  void Step(double unscaledDeltaSeconds);

  void AddSystem(FramePhase phase, FrameSystem& system);
  void RemoveSystem(FramePhase phase, FrameSystem& system);

  template <class T>
  T& Service();
  // Puts `replacement` (a T or a class derived from it) where Service<T>() looks,
  // destroying the one made before, if any. Call it before the scene starts:
  // whoever kept a reference to the old one would be left holding nothing.
  template <class T>
  T& SetService(std::unique_ptr<T> replacement);

  RoutineScheduler& Routines() { return _routines; }

  // From the front end: the application lost or regained focus, or is closing.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return _paused; }
  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }
  // Calls OnApplicationQuit everywhere, then frees every object.
  void Shutdown();

  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
  // While the game says nothing on screen needs every frame (a menu, where only
  // slow animations run), a window runs at most RestingFrameRate frames a second
  // (0: no cap of its own); a run without a window ignores it.
  bool Resting() const { return _resting; }
  void SetResting(bool resting) { _resting = resting; }
  int RestingFrameRate() const { return _restingFrameRate; }
  void SetRestingFrameRate(int fps) { _restingFrameRate = fps; }
  // The frame rate a window runs at now: the target, capped while resting.
  int FrameRateNow() const;
  bool VSync() const { return _vsync; }
  void SetVSync(bool on) { _vsync = on; }

 private:
  void RunSystems(FramePhase phase);

  RoutineScheduler _routines;
  std::array<std::vector<FrameSystem*>, static_cast<std::size_t>(FramePhase::Count)> _systems;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> _services;
  bool _paused = false;
  bool _quitRequested = false;
  bool _shutDown = false;
  int _targetFrameRate = 60;
  bool _resting = false;
  int _restingFrameRate = 20;
  bool _vsync = true;
};

template <class T>
T& Engine::Service() {
  std::type_index key(typeid(T));
  for (auto& [type, service] : _services)
    if (type == key) return static_cast<T&>(*service);
  auto created = std::make_unique<T>();
  T& ref = *created;
  _services.emplace_back(key, std::move(created));
  return ref;
}

template <class T>
T& Engine::SetService(std::unique_ptr<T> replacement) {
  std::type_index key(typeid(T));
  T& ref = *replacement;
  for (auto& [type, service] : _services) {
    if (type != key) continue;
    service.reset();  // the old one goes first: it may unregister what the new one registers
    service = std::move(replacement);
    return ref;
  }
  _services.emplace_back(key, std::move(replacement));
  return ref;
}

}  // namespace engine
