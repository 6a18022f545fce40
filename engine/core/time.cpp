/*
 * Keeps the frame clocks in one static state that Advance moves on and the queries read. Game time
 * and unscaled time are summed separately, so capping or scaling a frame affects the first alone.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

namespace {

struct State {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double gameTime = 0.0;
  double unscaledTime = 0.0;
  double levelLoadTime = 0.0;
  std::uint64_t frameCount = 0;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

float Time::DeltaTime() { return S().deltaTime; }
float Time::UnscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::TimeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
double Time::GameTime() { return S().gameTime; }
double Time::UnscaledTime() { return S().unscaledTime; }
double Time::TimeSinceLevelLoad() { return S().gameTime - S().levelLoadTime; }
double Time::RealtimeSinceStartup() { return S().unscaledTime; }
std::uint64_t Time::FrameCount() { return S().frameCount; }
float Time::MaximumDeltaTime() { return S().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { S().maximumDeltaTime = std::max(0.0f, seconds); }

void Time::Advance(double unscaledDeltaSeconds) {
  State& s = S();
  // A negative step counts as 0, so the clocks do not run backwards, yet the frame is still
  // counted.
  double dt = std::max(0.0, unscaledDeltaSeconds);
  s.unscaledDeltaTime = static_cast<float>(dt);
  s.unscaledTime += dt;
  // A stall of 0.5 s with the cap at 1/3 and a scale of 2 gives about 0.667 s, not 1 s.
  s.deltaTime = std::min(static_cast<float>(dt), s.maximumDeltaTime) * s.timeScale;
  s.gameTime += s.deltaTime;
  ++s.frameCount;
}

void Time::MarkLevelLoaded() { S().levelLoadTime = S().gameTime; }

// Time scale and frame cap return to their defaults too.
void Time::Reset() { S() = State{}; }

}  // namespace engine
