// The numbered levels, played headless by the autoplay bot through the input layer.
//  - BM_Level_Bot/N: one whole run of Level_N from its first frame to the bot's win; reports the game
//    time played per second of wall time (x real time, one core) and the heap allocations per frame
//    after the first 10 s of play up to the end (the frame that wins or loses saves and is left out),
//    with the number of frames that allocated at all, and `won` (1 when the bot won). A run the bot
//    loses is an error and the benchmark run exits with status 1, as is a run with a frame that allocated
//    after the warm-up. Sounds, pools, physics and lists are made ready
//    with the level, so both figures should be 0. GRIMWICK_TRACE_ALLOCATIONS=1 writes a backtrace of
//    every allocation counted to stderr, to find the one that came back.
//  - BM_Level_Load/N: from the gameplay scene's request to the end of the level's first frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/BenchFailure.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/templates/SceneLoader.h"
#include "game/bot/AutoPlayer.h"
#include "game/LevelSandbox.h"
#include "game/core/ManagerData.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"
#include "tests/support/ServicesReset.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 600;
constexpr int kMostFrames = 60 * 60 * 8;

struct Run {
  double gameSeconds = 0;
  std::int64_t frames = 0;
  std::uint64_t steadyAllocations = 0;
  std::int64_t steadyFrames = 0;
  std::int64_t allocatingFrames = 0;
  bool won = false;
  std::string summary;
};

class LevelRun {
 public:
  explicit LevelRun(int level) {
    engine::Log::SetConsoleEcho(false);
    Grimwick::ServiceLocator::Reset();
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    engine::InstallTemplateSceneLoader(world);
    Grimwick::LevelSandbox::PrepareServices();
    Grimwick::ServiceLocator::AddService(&data);
    Grimwick::Controller::ControllerLevel::seedFromClock = false;
    data.currentLevel = level;
  }

  // The saves made while the level loads (and the last run's) are written by the background writer;
  // waited for here, so that its work on the disk, which allocates on its own thread, is not counted
  // against a frame of play that made none of it.
  void Load() {
    engine::PlayerPrefs::WaitForSave();
    world.LoadSceneNow("GamePlay");
    world.Frame(kFrame);
    engine::PlayerPrefs::WaitForSave();
  }

  Run Play() {
    Run run;
    Grimwick::Bot::AutoPlayer bot;
    const bool trace = bench::AllocationCounter::TracingRequested();
    for (; run.frames < kMostFrames; ++run.frames) {
      const bool done = bot.Drive(world.input());
      const std::uint64_t before = bench::AllocationCounter::Count();
      if (trace && run.frames >= kWarmUpFrames) bench::AllocationCounter::SetTracing(true);
      world.Frame(kFrame);
      bench::AllocationCounter::SetTracing(false);
      // The frame the level is won or lost saves the progress and writes the outcome: an end, not play.
      const auto* level = Grimwick::ServiceLocator::GetService<Grimwick::Controller::ControllerLevel>();
      const bool ended = level->won || level->gameOver;
      if (run.frames >= kWarmUpFrames && !ended) {
        const std::uint64_t made = bench::AllocationCounter::Count() - before;
        run.steadyAllocations += made;
        run.allocatingFrames += made > 0 ? 1 : 0;
        ++run.steadyFrames;
      }
      if (done) break;
    }
    run.gameSeconds = static_cast<double>(run.frames) * kFrame;
    run.won = bot.result().won;
    run.summary = bot.Summary();
    return run;
  }

  GrimwickTest::ServicesReset services;  // after the world's objects are gone
  Grimwick::Manager::ManagerData data;
  engine::World world;
};

void BM_Level_Bot(benchmark::State& state) {
  double game = 0, wall = 0, allocations = 0, frames = 0, allocating = 0;
  bool allWon = true;
  std::string lost;
  for (auto _ : state) {
    state.PauseTiming();
    LevelRun level(static_cast<int>(state.range(0)));
    level.Load();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    Run run = level.Play();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game += run.gameSeconds;
    allocations += static_cast<double>(run.steadyAllocations);
    frames += static_cast<double>(run.steadyFrames);
    allocating += static_cast<double>(run.allocatingFrames);
    if (!run.won) lost = run.summary;
    allWon = allWon && run.won;
  }
  state.counters["x_real_time"] = game / wall;
  state.counters["game_s"] = game / static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = frames > 0 ? allocations / frames : 0;
  state.counters["allocating_frames"] = allocating;
  state.counters["won"] = allWon ? 1 : 0;
  if (!allWon) {
    const std::string why = "the bot did not win Level_" + std::to_string(state.range(0)) + ": " + lost;
    bench::Fail(state, why.c_str());
  } else if (allocations > 0) {
    const std::string why = "Level_" + std::to_string(state.range(0)) + " allocated in " +
                            std::to_string(static_cast<std::int64_t>(allocating)) +
                            " frames after the warm-up (GRIMWICK_TRACE_ALLOCATIONS=1 names them)";
    bench::Fail(state, why.c_str());
  }
}
BENCHMARK(BM_Level_Bot)->DenseRange(1, 8)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Level_Load(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      LevelRun level(static_cast<int>(state.range(0)));
      state.ResumeTiming();
      level.Load();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Level_Load)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

}  // namespace
