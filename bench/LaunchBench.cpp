// The game as a whole process, started the way a studio's CI starts it: the dynamic loader, the
// static constructors, the content read and every scene up to the level are in the figure.
//  - BM_Launch_FirstLevelFrame: `grimwick --headless --level Level_1 --frames N` where frame N is the
//    level's first frame (the gameplay scene's load and the frame after it). Wall milliseconds a run.
//  - BM_Launch_LevelBot/N: `grimwick --headless --autoplay --level Level_N`, the bot playing the level
//    to its win; reports `x_real_time` (the level's game time over the process's wall time) and `won`.
//    The random source is fixed (--seed 1) so runs repeat. A lost level is an error and the benchmark
//    run exits with status 1.
// Each run gets a fresh data folder, so no saved progress carries from one to the next.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchFailure.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Init, the loading screen (it stays up for three seconds of game time), the gameplay scene and the
// level's first frame in it: the frame the log says "scene \"GamePlay\" loaded" in is frame 181.
constexpr int kFramesToFirstLevelFrame = 182;

struct ProcessRun {
  int status = -1;
  double wallSeconds = 0;
  std::string output;
};

// A data folder of the run's own, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "grimwick-launch-XXXXXX").string();
    if (::mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!_path.empty()) fs::remove_all(_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

ProcessRun Launch(std::vector<std::string> args) {
  ProcessRun run;
  ScratchFolder data;
  args.insert(args.begin(), GRIMWICK_EXECUTABLE);
  args.push_back("--data-dir");
  args.push_back(data.path());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (::pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned == 0) {
    std::array<char, 4096> buffer;
    for (ssize_t n; (n = ::read(out[0], buffer.data(), buffer.size())) > 0;) run.output.append(buffer.data(), static_cast<std::size_t>(n));
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::close(out[0]);
  return run;
}

void BM_Launch_FirstLevelFrame(benchmark::State& state) {
  for (auto _ : state) {
    const ProcessRun run = Launch({"--headless", "--level", "Level_1", "--frames", std::to_string(kFramesToFirstLevelFrame)});
    if (run.status != 0) return bench::Fail(state, "the game did not run to the level's first frame");
    state.SetIterationTime(run.wallSeconds);
  }
}
BENCHMARK(BM_Launch_FirstLevelFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The game time the bot's summary reports: "Level_N: won in 25.9 s (...)".
double GameSeconds(const std::string& output) {
  const auto at = output.find(" in ");
  return at == std::string::npos ? 0.0 : std::strtod(output.c_str() + at + 4, nullptr);
}

void BM_Launch_LevelBot(benchmark::State& state) {
  const std::string level = "Level_" + std::to_string(state.range(0));
  double gameSeconds = 0;
  double wallSeconds = 0;
  bool won = true;
  for (auto _ : state) {
    const ProcessRun run = Launch({"--headless", "--autoplay", "--level", level, "--seed", "1"});
    state.SetIterationTime(run.wallSeconds);
    won = won && run.status == 0 && run.output.find(": won in ") != std::string::npos;
    gameSeconds += GameSeconds(run.output);
    wallSeconds += run.wallSeconds;
  }
  state.counters["won"] = won ? 1 : 0;
  state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  if (!won) bench::Fail(state, "the bot did not win the level");
}
BENCHMARK(BM_Launch_LevelBot)->DenseRange(1, 8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
