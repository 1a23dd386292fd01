/*
 * Reads the clock of the current world on each call, so all of these but WallClock need a world to
 * exist, and World::Current throws std::logic_error without one.
 */
#include "engine/core/Time.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace engine {

namespace {
TimeState& WorldTime() { return World::Current().time(); }
}  // namespace

float Time::deltaTime() {
  const TimeState& t = WorldTime();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return WorldTime().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return WorldTime().fixedDeltaTime; }
double Time::time() { return WorldTime().inFixedStep ? WorldTime().fixedTime : WorldTime().time; }
double Time::unscaledTime() { return WorldTime().unscaledTime; }
double Time::realtimeSinceStartup() { return WorldTime().realtimeSinceStartup; }
float Time::timeScale() { return WorldTime().timeScale; }
// A negative scale is stored as 0, so it freezes game time like a pause.
void Time::SetTimeScale(float scale) { WorldTime().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return WorldTime().frameCount; }

std::chrono::system_clock::time_point Time::WallClock() {
  using namespace std::chrono;
  if (!Application::isHeadless()) return system_clock::now();
  // Before a world exists this reads exactly kHeadlessEpoch; 90.5 seconds into a run it reads
  // 00:01:30.5 on that day.
  const double sinceStart = World::HasCurrent() ? WorldTime().realtimeSinceStartup : 0.0;
  return system_clock::time_point(duration_cast<system_clock::duration>(kHeadlessEpoch + duration<double>(sinceStart)));
}

}  // namespace engine
