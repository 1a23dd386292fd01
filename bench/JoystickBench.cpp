// The aim stick's cost per frame while a finger drags it round (input routing, hit test, handle
// placement), and the allocations it makes once warm: none.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace {

// Builds a stick with its handle on a 1280 x 720 screen, presses one finger at the centre and
// moves it along a circle, running one world frame per move. The same drag step serves the warm-up
// and the timed loop, so the timed part carries on from a stick already in motion.
constexpr double kStep = 1.0 / 60.0;

void BM_AimStickDragFrame(benchmark::State& state) {
  engine::Screen::SetSize(1280, 720);
  engine::World world;
  engine::GameObject* base = engine::GameObject::Create("JoystickAim");
  base->AddComponent<engine::RectTransform>()->size = {220, 220};
  base->AddComponent<engine::Image>();
  engine::GameObject* knob = engine::GameObject::Create("Handle");
  knob->transform().SetParent(&base->transform());
  auto* handle = knob->AddComponent<engine::RectTransform>();
  knob->AddComponent<engine::Image>();
  auto* stick = base->AddComponent<engine::Joystick>();
  stick->handle = handle;
  world.Frame(kStep);
  world.input().FeedTouchDown(1, {640, 360});
  world.input().FeedTouchDown(2, {100, 600});  // the other thumb on an arrow
  std::int64_t frame = 0;
  auto drag = [&] {
    // At 0.05 rad a frame a full turn takes about 126 frames, so the 120 warm-up drags cover
    // nearly the whole circle.
    const double angle = static_cast<double>(frame++) * 0.05;
    world.input().FeedTouchMove(
        1, {640 + 90 * static_cast<float>(std::cos(angle)), 360 + 90 * static_cast<float>(std::sin(angle))});
    world.Frame(kStep);
  };
  for (int i = 0; i < 120; ++i) drag();
  // Without a held stick the loop would time frames in which nothing is dragged, so the run is
  // reported as an error instead.
  if (!stick->Held()) {
    state.SkipWithError("the finger did not take the stick");
    return;
  }
  std::uint64_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCounter::Count();
    drag();
    allocations += bench::AllocationCounter::Count() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  benchmark::DoNotOptimize(stick->Direction());
}
BENCHMARK(BM_AimStickDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
