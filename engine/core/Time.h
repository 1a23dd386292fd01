#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// The world's clock. Game time is real time times the time scale; physics runs on a fixed step taken
// from game time, so a time scale of 0 freezes both. Real time keeps going regardless.
struct TimeState {
  double time = 0;                 // game time since start, seconds
  float deltaTime = 0;             // game time of this frame
  double unscaledTime = 0;         // real time since start
  float unscaledDeltaTime = 0;     // real time of this frame
  double realtimeSinceStartup = 0;
  double fixedTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

// Static view of the current world's clock, for game code.
class Time {
 public:
  // Inside a physics step this is the fixed step, as game code expects.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);
  static std::int64_t frameCount();

  // The date and time of day, for records that carry one (analytics events). Headless it is the run's
  // clock counted from kHeadlessEpoch, so a repeated run writes the same records.
  static std::chrono::system_clock::time_point WallClock();
  static constexpr std::chrono::seconds kHeadlessEpoch{1767225600};  // 2026-01-01 00:00:00 UTC
};

}  // namespace engine
