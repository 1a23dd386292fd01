// What the level editor costs on a large level, drawn as the window draws it: a level of 2,000 objects
// (floors, walls, crates, brawlers and medic kits as the palette places them, with a player and a gate)
// opened in the editor, each frame the editor's input handling, the frozen level's frame and the whole
// picture (level, overlay, side panel) through a software renderer on a 1280 x 720 surface of the
// screen's format, with the renderer's still layer as a software window has it.
//   BM_Editor_Frame     a frame while an object is dragged a grid step left and right every frame
//   BM_Editor_EditFrame a frame with an edit by key in it: duplicate, nudge, undo, redo, round and round
//   BM_Editor_Save      a save: the file written atomically, then the content check of the level
// allocs_per_frame counts heap allocations once warm.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Screen.h"
#include "engine/render/LayerCache.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/templates/SceneLoader.h"
#include "game/LevelSandbox.h"
#include "game/core/ServiceLocator.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/PlaceableKinds.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kObjects = 2000;

std::string LargeLevel() {
  using Grimwick::Editor::PlaceableKinds;
  Grimwick::Editor::LevelDocument document = PlaceableKinds::NewLevel("Large");
  const auto& kinds = PlaceableKinds::All();
  // Floor, wall, crate and the enemy kinds, round and round, spread over a long level.
  const std::size_t cycle[] = {0, 1, 7, 4, 0, 1, 7, 8};
  for (int i = 0; i < kObjects; ++i) {
    const auto& kind = kinds[cycle[static_cast<std::size_t>(i) % std::size(cycle)]];
    PlaceableKinds::Place(document, kind, {static_cast<float>(i) * 1.5f, static_cast<float>(i % 4) * 3});
  }
  PlaceableKinds::Place(document, kinds[2], {-3, 0});
  PlaceableKinds::Place(document, kinds[12], {3003, 0});
  return document.Serialize();
}

struct EditorRun {
  std::filesystem::path file;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::World> world;
  Grimwick::Editor::LevelEditor* editor = nullptr;

  EditorRun() {
    engine::Log::SetConsoleEcho(false);
    file = std::filesystem::temp_directory_path() / ("grimwick-editor-bench-" + std::to_string(getpid()) + ".json");
    engine::Files::WriteAtomically(file.string(), LargeLevel());
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    engine::Screen::SetSize(1280, 720);
    renderer = std::make_unique<engine::Renderer>(sdl, surface->format->format);
    Grimwick::ServiceLocator::Reset();
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    world = std::make_unique<engine::World>();
    engine::InstallTemplateSceneLoader(*world);
    world->LoadSceneNow("Level");
    Grimwick::LevelSandbox::PrepareServices();
    editor = Grimwick::Editor::LevelEditor::Open("Large", file.string());
  }
  ~EditorRun() {
    world.reset();
    renderer.reset();
    Grimwick::ServiceLocator::Reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    std::filesystem::remove(file);
  }
};

void BM_Editor_Frame(benchmark::State& state) {
  EditorRun run;
  engine::Input& input = run.world->input();
  // The first object placed is a floor centred on (0, -0.5); with the view centred on (0, 2) at 60
  // pixels a unit that is (640, 510) on screen. It is held and moved a grid step left and right a frame.
  input.FeedPointerButton(true, {640, 510});
  for (int i = 0; i < 60; ++i) {
    input.FeedPointerMove({640.0f + static_cast<float>(i % 2) * 30, 510});
    run.world->Frame(kFrame);
    run.renderer->Render(*run.world);
  }
  std::uint64_t allocations = 0;
  std::int64_t frames = 0;
  const std::uint64_t redraws = run.renderer->layer().redraws();
  std::uint64_t lifted = 0;
  for (auto _ : state) {
    input.FeedPointerMove({640.0f + static_cast<float>(frames % 2) * 30, 510});
    const std::uint64_t before = bench::AllocationCounter::Count();
    run.world->Frame(kFrame);
    run.renderer->Render(*run.world);
    allocations += bench::AllocationCounter::Count() - before;
    lifted += run.renderer->layer().lifted().size();
    ++frames;
  }
  state.counters["objects"] = static_cast<double>(run.editor->document().Count());
  // How the frame was drawn: the still layer drawn again, objects drawn over it instead.
  const double n = static_cast<double>(std::max<std::int64_t>(frames, 1));
  state.counters["layer_redraws_per_frame"] = static_cast<double>(run.renderer->layer().redraws() - redraws) / n;
  state.counters["lifted_per_frame"] = static_cast<double>(lifted) / n;
  if (run.editor->selected() != run.editor->document().Find("Floor1")) state.SkipWithError("nothing was dragged");
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_Editor_Frame)->Unit(benchmark::kMillisecond);

void BM_Editor_EditFrame(benchmark::State& state) {
  EditorRun run;
  engine::Input& input = run.world->input();
  input.FeedPointerButton(true, {640, 510});  // selects the first floor
  input.FeedPointerButton(false, {640, 510});
  for (int i = 0; i < 30; ++i) {
    run.world->Frame(kFrame);
    run.renderer->Render(*run.world);
  }
  if (run.editor->selected() >= run.editor->document().Count()) state.SkipWithError("nothing was selected");
  // No key twice in a row: a release and a press of one key in the same frame reach the editor a frame
  // apart.
  const engine::KeyCode keys[] = {engine::KeyCode::D, engine::KeyCode::RightArrow, engine::KeyCode::Z, engine::KeyCode::Y};
  const std::size_t count = run.editor->document().Count();
  std::int64_t frames = 0;
  input.FeedKey(engine::KeyCode::LeftControl, true);
  for (auto _ : state) {
    const engine::KeyCode key = keys[frames % 4];
    input.FeedKey(key, true);
    run.world->Frame(kFrame);
    run.renderer->Render(*run.world);
    input.FeedKey(key, false);
    ++frames;
  }
  input.FeedKey(engine::KeyCode::LeftControl, false);
  if (frames >= 4 && run.editor->history().UndoSteps() == 0 && run.editor->history().RedoSteps() == 0) {
    state.SkipWithError("no edit was made");
  }
  if (run.editor->document().Count() != count + static_cast<std::size_t>((frames + 3) / 4)) {
    state.SkipWithError("not every copy was made");
  }
  state.counters["objects"] = static_cast<double>(count);
}
BENCHMARK(BM_Editor_EditFrame)->Unit(benchmark::kMillisecond);

void BM_Editor_Save(benchmark::State& state) {
  EditorRun run;
  bool saved = true;
  for (auto _ : state) saved = run.editor->Save() && saved;
  if (!saved) state.SkipWithError("the level was not saved");
}
BENCHMARK(BM_Editor_Save)->Unit(benchmark::kMillisecond);

}  // namespace
