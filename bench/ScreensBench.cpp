// The screens' cost: a frame of the home screen with a popup over it (layout, input routing and
// drawing through a software renderer) and the allocations it makes once warm; and the start-up from
// the first scene to the first drawn frame of Home on the virtual clock, so the start-up's own waits
// (two seconds of delay, a second of loading bar) cost nothing and only the work is timed.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/AllocationCounter.h"
#include "engine/EngineComponents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/templates/SceneLoader.h"
#include "game/GameComponents.h"
#include "game/core/ServiceLocator.h"
#include "game/ui/PopupPause.h"
#include "host/SandboxHost.h"
#include "vell/core/PluginManager.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// A software renderer on a 1280 × 720 surface: the same drawing code as the window, no display.
struct SoftwareTarget {
  SoftwareTarget() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<engine::Renderer>(sdl);
    engine::Screen::SetSize(1280, 720);
  }
  ~SoftwareTarget() {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<engine::Renderer> renderer;
};

// The game from its first scene, with the services library on the sandbox host.
struct Game {
  Game() {
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    const auto data = std::filesystem::temp_directory_path() / "grimwick-screens-bench";
    std::filesystem::remove_all(data);
    engine::Application::SetPersistentDataPath(data.string());
    engine::PlayerPrefs::Load();
    Grimwick::ServiceLocator::Reset();
    host::SandboxHost::Install();
    world = std::make_unique<engine::World>();
    engine::InstallTemplateSceneLoader(*world);
    engine::RegisterEngineComponents();
    Grimwick::RegisterGameComponents();
    world->LoadSceneNow("Init");
  }
  ~Game() {
    world.reset();
    Grimwick::ServiceLocator::Reset();
    host::SandboxHost::Uninstall();
    Vell::PluginManager::Shutdown();
  }
  // Frames until the home screen is up; the frame count.
  int RunToHome(SoftwareTarget* target) {
    for (int frame = 1; frame < 2000; ++frame) {
      world->Frame(kStep);
      if (engine::GameObject::Find("SceneHome")) {
        if (target) target->renderer->Render(*world);
        return frame;
      }
    }
    return -1;
  }
  std::unique_ptr<engine::World> world;
};

void BM_HomeScreenWithPopupFrame(benchmark::State& state) {
  SoftwareTarget target;
  Game game;
  if (game.RunToHome(&target) < 0) {
    state.SkipWithError("Home never came up");
    return;
  }
  Grimwick::UI::PopupPause::GetInstance()->Show(nullptr);
  for (int i = 0; i < 200; ++i) {  // warm: every text and picture rasterised once
    game.world->Frame(kStep);
    target.renderer->Render(*game.world);
  }
  std::uint64_t allocations = 0;
  double renderSeconds = 0;
  double frameSeconds = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCounter::Count();
    const auto t0 = std::chrono::steady_clock::now();
    game.world->Frame(kStep);
    const auto t1 = std::chrono::steady_clock::now();
    target.renderer->Render(*game.world);
    const auto t2 = std::chrono::steady_clock::now();
    allocations += bench::AllocationCounter::Count() - before;
    frameSeconds += std::chrono::duration<double>(t1 - t0).count();
    renderSeconds += std::chrono::duration<double>(t2 - t1).count();
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["world_frame_us"] = frameSeconds * 1e6 / static_cast<double>(frames);
  state.counters["draw_us"] = renderSeconds * 1e6 / static_cast<double>(frames);
}
BENCHMARK(BM_HomeScreenWithPopupFrame)->Unit(benchmark::kMicrosecond);

void BM_StartUpToFirstHomeFrame(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    SoftwareTarget target;
    Game game;
    frames = game.RunToHome(&target);
  }
  state.counters["virtual_frames"] = frames;
}
BENCHMARK(BM_StartUpToFirstHomeFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
