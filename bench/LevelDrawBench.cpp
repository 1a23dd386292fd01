// What a numbered level costs to draw: BM_Level_Draw/N loads Level_N through the gameplay scene, lets
// it settle, then times one drawn frame (the level's art, its figures and the gameplay screen) through
// a software renderer on a 1280 x 720 surface, with the heap allocations of the drawing once warm (a
// draw that allocates fails the run).
// The world's frame is run between draws but not timed: the bot's benchmark covers it. layer:0 draws
// every frame afresh, layer:1 keeps what did not change in the renderer's still layer (the default of
// a software renderer); skip:1 fills opaque colours without blending and copies pictures in parts so
// that only their soft and see-through pixels blend (the default), skip:0 blends every fill and copy.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/BenchFailure.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/templates/SceneLoader.h"
#include "game/LevelSandbox.h"
#include "game/core/ManagerData.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSettleFrames = 120;

void BM_Level_Draw(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  engine::Screen::SetSize(1280, 720);
  {
    auto renderer = std::make_unique<engine::Renderer>(sdl, surface->format->format);
    renderer->SetLayerCaching(state.range(1) != 0);
    renderer->SetBlendSkipping(state.range(2) != 0);
    Grimwick::ServiceLocator::Reset();
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    Grimwick::Manager::ManagerData data;  // outlives the level, which looks it up on the way out
    engine::World world;
    engine::InstallTemplateSceneLoader(world);
    Grimwick::LevelSandbox::PrepareServices();
    Grimwick::ServiceLocator::AddService(&data);
    Grimwick::Controller::ControllerLevel::seedFromClock = false;
    data.currentLevel = static_cast<int>(state.range(0));
    world.LoadSceneNow("GamePlay");
    for (int i = 0; i < kSettleFrames; ++i) {  // every picture rasterised once at this size
      world.Frame(kFrame);
      renderer->Render(world);
    }
    std::uint64_t allocations = 0;
    double drawSeconds = 0;
    std::int64_t frames = 0;
    const bool trace = bench::AllocationCounter::TracingRequested();
    for (auto _ : state) {
      state.PauseTiming();
      world.Frame(kFrame);
      state.ResumeTiming();
      const std::uint64_t before = bench::AllocationCounter::Count();
      const auto t0 = std::chrono::steady_clock::now();
      if (trace) bench::AllocationCounter::SetTracing(true);
      renderer->Render(world);
      bench::AllocationCounter::SetTracing(false);
      drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      allocations += bench::AllocationCounter::Count() - before;
      ++frames;
    }
    state.counters["draw_us"] = drawSeconds * 1e6 / static_cast<double>(frames);
    state.counters["allocs_per_draw"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations > 0) bench::Fail(state, "a warm draw allocated (GRIMWICK_TRACE_ALLOCATIONS=1 names it)");
    renderer.reset();
  }
  Grimwick::ServiceLocator::Reset();  // once the level's objects have left the services
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_Level_Draw)
    ->ArgsProduct({{1, 5, 8}, {0, 1}, {0, 1}})
    ->ArgNames({"level", "layer", "skip"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
