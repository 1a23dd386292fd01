// Drawing the stick figures: a crowd of posed figures (bare hands, pistol, machine gun, pipe, mechete,
// axe, in the enemies' tints) at the camera's usual zoom. Reports the cost per figure and the heap
// allocations per frame once warm.
//  - BM_StickFigurePainter_Crowd: through a software renderer, so the figures' geometry and its
//    rasterising are both timed (a machine without a GPU draws this way).
//  - BM_StickFigurePainter_CrowdGeometry: with no renderer behind the context (SDL turns the calls
//    down at once): what building the figures' geometry costs on its own.
//  - BM_StickFigurePainter_CrowdWindow: through the window's own renderer (hidden window, the first
//    accelerated driver, as the game opens it), up to handing the frame's geometry to the driver;
//    skipped without a display.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonData.h"
#include "engine/animation/StickFigurePainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderContext.h"
#include "engine/resources/Resources.h"

namespace {

constexpr int kFigures = 60;

struct Crowd {
  // Onto `target`, or a 1280 x 720 software surface; with `none`, onto no renderer at all.
  explicit Crowd(SDL_Renderer* target = nullptr, bool none = false) {
    engine::Log::SetConsoleEcho(false);
    // GRIMWICK_BENCH_CONTENT points a run at another content folder (to compare rigs).
    const char* content = std::getenv("GRIMWICK_BENCH_CONTENT");
    engine::Resources::SetContentRoot(content && *content ? content : GRIMWICK_CONTENT_DIR);
    data = engine::SkeletonData::Load("Animation/StickFigure");
    if (target || none) {
      sdl = target;
    } else {
      surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
      sdl = SDL_CreateSoftwareRenderer(surface);
    }
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    context = std::make_unique<engine::RenderContext>(sdl, nullptr);
    context->SetView(engine::CameraView({0, 3}, 6, 1280, 720));

    const std::array<const char*, 6> skins = {"default", "default", "default", "pipe", "mechete", "axe"};
    const std::array<const char*, 6> guns = {nullptr, "pistol", "machinegun", nullptr, nullptr, nullptr};
    const std::array<engine::Color, 4> tints = {
        {{0.11f, 0.17f, 0.33f, 1}, {0.70f, 0.15f, 0.12f, 1}, {0.90f, 0.32f, 0.0f, 1}, {0.42f, 0.11f, 0.60f, 1}}};
    const engine::AnimationData* clip = data->FindAnimation("chay");
    int gunSlot = data->FindSlot("gun");
    for (int i = 0; i < kFigures; ++i) {
      auto skeleton = std::make_unique<engine::Skeleton>(data);
      skeleton->SetSkin(skins[static_cast<std::size_t>(i) % skins.size()]);
      skeleton->SetSlotsToSetupPose();
      if (const char* gun = guns[static_cast<std::size_t>(i) % guns.size()]; gun && gunSlot >= 0)
        skeleton->slotAttachments()[static_cast<std::size_t>(gunSlot)] = data->FindAttachmentName(gun);
      if (clip) {
        // A running pose, each figure at its own moment of the stride.
        for (const auto& timeline : clip->rotate) {
          const auto& key = timeline.keys[static_cast<std::size_t>(i) % timeline.keys.size()];
          skeleton->bones()[static_cast<std::size_t>(timeline.bone)].angle += key.angle;
        }
      }
      skeleton->UpdateWorldTransform();
      skeleton->color = tints[static_cast<std::size_t>(i) % tints.size()];
      engine::GameObject* object = engine::GameObject::Create("Figure");
      object->transform().SetPosition({-10.0f + static_cast<float>(i % 20), static_cast<float>(i / 20) * 2.5f, 0});
      if (i % 2) object->transform().SetLocalScale({-1, 1, 1});
      figures.push_back({std::move(skeleton), object});
    }
  }
  ~Crowd() {
    context.reset();
    if (surface) {
      SDL_DestroyRenderer(sdl);
      SDL_FreeSurface(surface);
    }
  }

  void Paint() {
    for (const Figure& f : figures) engine::StickFigurePainter::Paint(*context, *f.skeleton, f.object->transform());
  }

  struct Figure {
    std::unique_ptr<engine::Skeleton> skeleton;
    engine::GameObject* object;
  };
  engine::World world;
  const engine::SkeletonData* data = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<engine::RenderContext> context;
  std::vector<Figure> figures;
};

void PaintFrames(benchmark::State& state, Crowd& crowd) {
  crowd.Paint();  // warm: buffers reach their size
  if (crowd.sdl) SDL_RenderFlush(crowd.sdl);
  std::uint64_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    std::uint64_t before = bench::AllocationCounter::Count();
    crowd.Paint();
    if (crowd.sdl) SDL_RenderFlush(crowd.sdl);
    allocations += bench::AllocationCounter::Count() - before;
    ++frames;
  }
  state.counters["figures"] = kFigures;
  state.counters["per_figure"] = benchmark::Counter(static_cast<double>(frames * kFigures),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_StickFigurePainter_Crowd(benchmark::State& state) {
  Crowd crowd;
  PaintFrames(state, crowd);
}
BENCHMARK(BM_StickFigurePainter_Crowd)->Unit(benchmark::kMicrosecond);

void BM_StickFigurePainter_CrowdGeometry(benchmark::State& state) {
  Crowd crowd(nullptr, true);
  PaintFrames(state, crowd);
}
BENCHMARK(BM_StickFigurePainter_CrowdGeometry)->Unit(benchmark::kMicrosecond);

void BM_StickFigurePainter_CrowdWindow(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (renderer) {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
    {
      Crowd crowd(renderer);
      PaintFrames(state, crowd);
    }
    SDL_DestroyRenderer(renderer);
  } else {
    state.SkipWithError("no accelerated renderer");
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_StickFigurePainter_CrowdWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
