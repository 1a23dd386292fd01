// The screens' cost: a frame of the home screen with a popup over it (layout, input routing and
// drawing through a software renderer) and the allocations it makes once warm; the start-up from
// the first scene to the first drawn frame of Home on the virtual clock, so the start-up's own waits
// (two seconds of delay, a second of loading bar) cost nothing and only the work is timed; and the
// gameplay screen over a level the bot plays (BM_GamePlayScreenFrame/N/P, Level_N; P = 0 clips every
// draw to one pixel, so ui_us is the screen's own work without the software rasteriser's; with P = 1
// each frame is drawn a second time that way, untimed in render_us, and ui_cpu_us is the screen's own
// work, ui_fill_us what the rasteriser adds to it, ui_us both):
//  - ui_share: the screen's layout and drawing (elements place themselves as they draw, so this is
//    the renderer's pass over the "UI" layer) over the whole frame (world frame + render);
//  - allocs_per_frame: heap allocations per frame and render in the frames where no text of the
//    screen changed (a changed text is rasterised again, which may allocate; those frames are counted
//    in text_frames), after 10 s of warm-up. It should be 0.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/EngineComponents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/files/BackgroundWriter.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/DrawList.h"
#include "engine/render/IDrawable.h"
#include "engine/render/LayerCache.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/templates/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/bot/AutoPlayer.h"
#include "game/ServiceInitialize.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"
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
    renderer = std::make_unique<engine::Renderer>(sdl, surface->format->format);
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

// The game from its first scene, with the services library on the sandbox host; with a level number,
// the start-up goes on to that level through "Loading" and "GamePlay", as `--level Level_N` does.
struct Game {
  explicit Game(int startLevel = 0) {
    Grimwick::ServiceInitialize::startLevel = startLevel;
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    // Of this process alone: two benchmark runs on one machine must not share (and delete) each other's.
    data = std::filesystem::temp_directory_path() / ("grimwick-screens-bench-" + std::to_string(::getpid()));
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
    Grimwick::ServiceInitialize::startLevel = 0;
    engine::BackgroundWriter::Shared().WaitAll();
    std::filesystem::remove_all(data);
  }
  std::filesystem::path data;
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

// BM_HomeScreenWithPopupFrame/L: L = 0 draws every frame afresh, 1 keeps what did not change in the
// renderer's still layer (as a software renderer does by default).
void BM_HomeScreenWithPopupFrame(benchmark::State& state) {
  SoftwareTarget target;
  target.renderer->SetLayerCaching(state.range(0) != 0);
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
  state.counters["layer_redraws"] = static_cast<double>(target.renderer->layer().redraws());
}
BENCHMARK(BM_HomeScreenWithPopupFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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

// Stands first in the "UI" layer and notes when the renderer reaches it: the rest of the render from
// there is the screen's layout and drawing.
class UiPassMarker : public engine::IDrawable {
 public:
  UiPassMarker() { engine::DrawList::Add(this); }
  ~UiPassMarker() override { engine::DrawList::Remove(this); }
  const std::string& SortingLayerName() const override {
    static const std::string layer = "UI";
    return layer;
  }
  int SortingOrder() const override { return INT_MIN; }
  void Draw(engine::RenderContext&) override { reached = std::chrono::steady_clock::now(); }
  std::chrono::steady_clock::time_point reached;
};

// Every text on screen, to tell the frames in which one changed.
class ScreenTexts {
 public:
  // True when a text appeared, went or changed since the last look.
  bool Changed(engine::World& world) {
    _now.clear();
    for (const auto& object : world.Objects()) {
      if (!object->activeInHierarchy()) continue;
      for (const auto& c : object->Components()) {
        if (auto* text = dynamic_cast<engine::Text*>(c.get()); text && text->IsActiveAndEnabled()) {
          _now.push_back(text->text);
        }
      }
    }
    const bool changed = _now != _before;
    std::swap(_now, _before);
    return changed;
  }

 private:
  std::vector<std::string> _before;
  std::vector<std::string> _now;
};

void BM_GamePlayScreenFrame(benchmark::State& state) {
  constexpr int kWarmUpFrames = 600;
  constexpr int kMostFrames = 60 * 60 * 8;
  const int level = static_cast<int>(state.range(0));
  // Without pixels (second argument 0) every draw call is made but clipped to one pixel, so what is
  // timed is the screen's own work (layout, input routing, draw calls) and not the software rasteriser.
  const bool pixels = state.range(1) != 0;
  double frameSeconds = 0, renderSeconds = 0, uiSeconds = 0, uiCpuSeconds = 0;
  std::uint64_t allocations = 0;
  std::int64_t counted = 0, textFrames = 0, played = 0;
  bool won = false;
  for (auto _ : state) {
    SoftwareTarget target;
    Game game(level);
    engine::World& world = *game.world;
    // Through start-up and loading to the level's first frame.
    for (int i = 0; i < 2000 && !Grimwick::ServiceLocator::ServiceAvailable<Grimwick::Controller::ControllerLevel>();
         ++i) {
      world.Frame(kStep);
      target.renderer->Render(world);
    }
    if (!Grimwick::ServiceLocator::ServiceAvailable<Grimwick::Controller::ControllerLevel>()) {
      state.SkipWithError("the level never started");
      return;
    }
    UiPassMarker marker;
    ScreenTexts texts;
    Grimwick::Bot::AutoPlayer bot;
    const bool trace = bench::AllocationCounter::TracingRequested();
    for (int frame = 0; frame < kMostFrames; ++frame) {
      const bool done = bot.Drive(world.input());
      const bool steady = frame >= kWarmUpFrames;
      const std::uint64_t before = bench::AllocationCounter::Count();
      if (trace && steady) bench::AllocationCounter::SetTracing(true);
      const auto t0 = std::chrono::steady_clock::now();
      world.Frame(kStep);
      const auto t1 = std::chrono::steady_clock::now();
      if (!pixels) {
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderSetClipRect(target.sdl, &one);
      }
      target.renderer->Render(world);
      const auto t2 = std::chrono::steady_clock::now();
      bench::AllocationCounter::SetTracing(false);
      const std::uint64_t made = bench::AllocationCounter::Count() - before;
      const auto uiReached = marker.reached;
      double uiCpu = 0;
      if (pixels) {
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderSetClipRect(target.sdl, &one);
        const auto t3 = std::chrono::steady_clock::now();
        target.renderer->RenderAgain(world);
        const auto t4 = std::chrono::steady_clock::now();
        SDL_RenderSetClipRect(target.sdl, nullptr);
        if (marker.reached > t3) uiCpu = std::chrono::duration<double>(t4 - marker.reached).count();
      }
      ++played;
      const auto* controller = Grimwick::ServiceLocator::ServiceAvailable<Grimwick::Controller::ControllerLevel>()
                                   ? Grimwick::ServiceLocator::GetService<Grimwick::Controller::ControllerLevel>()
                                   : nullptr;
      // The end of the level (saving, the outcome's popup) is not play.
      const bool ended = !controller || controller->won || controller->gameOver;
      const bool textChanged = texts.Changed(world);
      // With tracing, each frame's backtraces end in a line that says whether the frame was counted.
      if (trace && steady) std::fprintf(stderr, "frame %s\n", !ended && !textChanged ? "counted" : "left out");
      if (steady && !ended) {
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        renderSeconds += std::chrono::duration<double>(t2 - t1).count();
        if (uiReached > t1) {
          const double ui = std::chrono::duration<double>(t2 - uiReached).count();
          uiSeconds += ui;
          uiCpuSeconds += pixels ? uiCpu : ui;
        }
        if (textChanged) {
          ++textFrames;
        } else {
          allocations += made;
          ++counted;
        }
      }
      won = won || (controller && controller->won);
      if (done || ended) break;
    }
  }
  const double steadyFrames = static_cast<double>(counted + textFrames);
  state.counters["ui_share"] = frameSeconds + renderSeconds > 0 ? uiSeconds / (frameSeconds + renderSeconds) : 0;
  state.counters["ui_us"] = steadyFrames > 0 ? uiSeconds * 1e6 / steadyFrames : 0;
  state.counters["ui_cpu_us"] = steadyFrames > 0 ? uiCpuSeconds * 1e6 / steadyFrames : 0;
  state.counters["ui_fill_us"] = steadyFrames > 0 ? (uiSeconds - uiCpuSeconds) * 1e6 / steadyFrames : 0;
  state.counters["world_frame_us"] = steadyFrames > 0 ? frameSeconds * 1e6 / steadyFrames : 0;
  state.counters["render_us"] = steadyFrames > 0 ? renderSeconds * 1e6 / steadyFrames : 0;
  state.counters["allocs_per_frame"] =
      counted > 0 ? static_cast<double>(allocations) / static_cast<double>(counted) : 0;
  state.counters["text_frames"] = static_cast<double>(textFrames);
  state.counters["frames"] = static_cast<double>(played);
  state.counters["won"] = won ? 1 : 0;
}
BENCHMARK(BM_GamePlayScreenFrame)
    ->Args({1, 1})
    ->Args({3, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
