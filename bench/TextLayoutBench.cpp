// A wrapped, shrink-to-fit text drawn frame after frame through a software renderer: how long a drawn
// frame of it takes, how many times it was laid out (once, then again only when its text changes) and
// the heap allocations of the steady frames (0). BM_WrappedText/1 changes the text every 60th frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Counts layouts and allocations around Render alone, while the benchmark's own time per iteration
// also includes the world frame.
void BM_WrappedText(benchmark::State& state) {
  const bool changing = state.range(0) != 0;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  engine::Screen::SetSize(1280, 720);
  {
    // The scope ends the engine's renderer before the SDL renderer it draws with is destroyed.
    auto renderer = std::make_unique<engine::Renderer>(sdl);
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Feedback");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->size = {420, 160};
    auto* text = object->AddComponent<engine::Text>();
    text->fontSize = 30;
    text->bestFit = true;
    text->minFontSize = 14;
    const std::string texts[2] = {
        "Not enough coin. Do you wanna buy more? The shop has a free pack after every rewarded video.",
        "Thanks for the feedback! We read every message and answer the ones that ask us something."};
    text->text = texts[0];
    // Warm-up: the first layout and the first allocations happen here, before layoutsBefore is
    // read and the counting starts.
    for (int i = 0; i < 10; ++i) {
      world.Frame(1.0 / 60.0);
      renderer->Render(world);
    }
    std::uint64_t allocations = 0;
    std::int64_t frames = 0, steadyFrames = 0, changes = 0;
    double drawSeconds = 0;
    const std::uint64_t layoutsBefore = text->layouts();
    for (auto _ : state) {
      // True on the 60th, 120th and later such frames, so 600 iterations make 10 changes and leave
      // 590 steady frames.
      const bool change = changing && frames % 60 == 59;
      if (change) {
        // The increment comes first, so the first change picks texts[1], the next texts[0], and
        // the new text always differs from the one on show.
        text->text = texts[++changes % 2];
      }
      world.Frame(1.0 / 60.0);
      const std::uint64_t before = bench::AllocationCounter::Count();
      const auto t0 = std::chrono::steady_clock::now();
      renderer->Render(world);
      drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      // A changed text may allocate while it is laid out and drawn again, so its frame is left out
      // of the allocation count. Its drawing time still goes into draw_us.
      if (!change) {
        allocations += bench::AllocationCounter::Count() - before;
        ++steadyFrames;
      }
      ++frames;
    }
    const auto layouts = static_cast<double>(text->layouts() - layoutsBefore);
    // Without changes there is nothing to divide by, and the counter is the plain number of
    // layouts since the warm-up.
    state.counters["layouts_per_change"] = changes > 0 ? layouts / static_cast<double>(changes) : layouts;
    state.counters["lines"] = static_cast<double>(text->lineCount());
    state.counters["draw_us"] = frames > 0 ? drawSeconds * 1e6 / static_cast<double>(frames) : 0;
    state.counters["allocs_per_steady_frame"] =
        steadyFrames > 0 ? static_cast<double>(allocations) / static_cast<double>(steadyFrames) : 0;
  }
  // The software renderer draws into the surface, so it has to go first.
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
// The fixed count sets how many changes occur: fewer than 60 iterations would never reach one.
BENCHMARK(BM_WrappedText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
