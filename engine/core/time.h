// Frame time, as the game sees it (Unity-style static queries).
//
// The engine advances it once per frame from the unscaled frame time a front end
// measured (or a fixed step, headless). The scaled frame time is capped at
// MaximumDeltaTime before the time scale applies, so a long stall does not send
// objects flying; real-time values are not scaled.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  static float DeltaTime();           // scaled and capped, seconds
  static float UnscaledDeltaTime();   // seconds
  static float TimeScale();
  static void SetTimeScale(float scale);  // 0 freezes game time; negative is taken as 0
  static double GameTime();            // scaled seconds since start-up ("time")
  static double UnscaledTime();        // unscaled seconds since start-up
  static double TimeSinceLevelLoad();  // scaled seconds since the active scene was loaded
  static double RealtimeSinceStartup();
  static std::uint64_t FrameCount();
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);

  // --- the engine's side ---
  static void Advance(double unscaledDeltaSeconds);
  static void MarkLevelLoaded();
  static void Reset();
};

}  // namespace engine
