#include "engine/core/Time.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace engine {

namespace {
TimeState& Clock() { return World::Current().time(); }
}  // namespace

float Time::deltaTime() {
  const TimeState& t = Clock();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }
double Time::time() { return Clock().inFixedStep ? Clock().fixedTime : Clock().time; }
double Time::unscaledTime() { return Clock().unscaledTime; }
double Time::realtimeSinceStartup() { return Clock().realtimeSinceStartup; }
float Time::timeScale() { return Clock().timeScale; }
void Time::SetTimeScale(float scale) { Clock().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return Clock().frameCount; }

std::chrono::system_clock::time_point Time::WallClock() {
  using namespace std::chrono;
  if (!Application::isHeadless()) return system_clock::now();
  const double sinceStart = World::HasCurrent() ? Clock().realtimeSinceStartup : 0.0;
  return system_clock::time_point(duration_cast<system_clock::duration>(kHeadlessEpoch + duration<double>(sinceStart)));
}

}  // namespace engine
