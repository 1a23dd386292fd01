// grimwick-report over generated sinks, run as the studio runs it (its own process, pinned to one
// core): the wall time and the peak resident memory of 100,000 events in 10 files and of 1,000,000 in
// 100 files. The peak must stay flat from the one to the other: the report streams.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// `files` sinks of 10,000 events each, a mix of the events the report sums up.
fs::path Sinks(int files) {
  // SinksCleanup builds this same path at exit, so the two expressions must stay identical. The
  // process id keeps two benchmark runs on one machine apart.
  const fs::path dir = fs::temp_directory_path() / ("grimwick-report-bench-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(files));
  // The plain and the HTML run of one file count share a folder. An existing folder is taken as
  // complete, and its contents are not checked.
  if (fs::exists(dir)) return dir;
  fs::create_directories(dir);
  for (int f = 0; f < files; ++f) {
    std::ofstream out(dir / ("player-" + std::to_string(f) + ".jsonl"));
    for (int i = 0; i < 10000; ++i) {
      // Six consecutive events, one of each case below, share a level, and the levels cycle
      // through 1 to 8: i = 47 gives 7 % 8 + 1 = 8, i = 48 gives 1 again.
      const int level = i / 6 % 8 + 1;
      // A session lasts 200 events, so each file holds sessions 1 to 50.
      const int session = i / 200 + 1;
      // Events are 2 s apart, so a file spans 19,998 s. Files start 100,000 s apart and their
      // times never overlap.
      const std::string head = "{\"time\":" + std::to_string(1798000000 + f * 100000 + i * 2) +
                               ".25,\"session\":" + std::to_string(session) + ",\"event\":";
      switch (i % 6) {
        case 0:
        case 1:
          out << head << "\"track_play\",\"params\":[{\"name\":\"category\",\"text\":\"scene_play\"},{\"name\":\"level\",\"int\":"
              << level << "},{\"name\":\"level_result\",\"text\":\"" << (i % 6 == 0 ? "level_start" : "level_completed")
              << "\"}]}\n";
          break;
        case 2:
        case 3:
          out << head << "\"track_soft_curency\",\"params\":[{\"name\":\"category\",\"text\":\"dialog_victory\"},"
              << "{\"name\":\"id\",\"double\":43512.25},{\"name\":\"" << (i % 6 == 2 ? "source" : "sink")
              << "_type\",\"text\":\"" << (i % 6 == 2 ? "source_coins" : "sink_free")
              << "\"},{\"name\":\"value\",\"int\":" << 100 + level << "},{\"name\":\"reason\",\"text\":\"complete_level\"}]}\n";
          break;
        case 4:
          out << head << "\"track_ad\",\"params\":[{\"name\":\"category\",\"text\":\"dialog_victory\"},"
              << "{\"name\":\"ad_format\",\"text\":\"rewarded\"},{\"name\":\"ad_result\",\"text\":\"ad_done\"}]}\n";
          break;
        default:
          out << head << "\"ad_impression\",\"params\":[{\"name\":\"network\",\"text\":\"unity_ads\"},"
              << "{\"name\":\"format\",\"text\":\"rewarded\"},{\"name\":\"unit\",\"text\":\"rewardedVideo\"},"
              << "{\"name\":\"placement\",\"text\":\"victory\"}]}\n";
      }
    }
  }
  return dir;
}

// Runs the report on `dir` with its output thrown away; the child's peak resident memory in KiB.
long RunReport(const fs::path& dir, bool html) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The affinity mask survives exec, so setting it here, in the child, pins the report and
    // leaves the benchmark process free to move.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(static_cast<int>(::sched_getcpu()), &one);
    ::sched_setaffinity(0, sizeof one, &one);
    // The page lands beside the sinks' folder, not inside it, so it never joins the report's
    // input. The cleanup has to remove it separately.
    const std::string page = dir.string() + ".html";
    const std::string folder = dir.string();
    // Descriptor 1 stays redirected across exec. Failures leave through _exit, which skips the
    // stdio buffers and static destructors copied from the parent; status 127 then becomes -1
    // below.
    if (!freopen("/dev/null", "w", stdout)) ::_exit(127);
    if (html) {
      ::execl(GRIMWICK_REPORT, GRIMWICK_REPORT, "--html", page.c_str(), folder.c_str(), static_cast<char*>(nullptr));
    } else {
      ::execl(GRIMWICK_REPORT, GRIMWICK_REPORT, folder.c_str(), static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  // wait4 reports the usage of this one child. RUSAGE_CHILDREN would give the largest of all
  // children so far, and a big earlier run would hide a smaller later one.
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  // Death by a signal counts as a failure just as a non-zero status does. On Linux ru_maxrss is
  // already in KiB.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

// The sinks are made before the loop, so writing them is not timed. The time given to the state
// covers fork, exec, the report itself and the wait for its exit; the peak shown is that of the
// last iteration.
void BM_Report(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const bool html = state.range(1) != 0;
  const fs::path dir = Sinks(files);
  long peak = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    peak = RunReport(dir, html);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (peak < 0) state.SkipWithError("grimwick-report failed");
  }
  state.counters["events"] = files * 10000.0;
  state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024;
  // kIsRate divides by the measured time, so the count has to cover all iterations: 10 files over
  // 3 iterations are 300,000 events.
  state.counters["events_per_s"] =
      benchmark::Counter(files * 10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The product gives four runs. Manual time is needed because the work happens in a child process,
// whose CPU time the benchmark's own clock for this process does not include.
BENCHMARK(BM_Report)
    ->ArgsProduct({{10, 100}, {0, 1}})
    ->ArgNames({"files", "html"})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The generated sinks go with the process.
struct SinksCleanup {
  ~SinksCleanup() {
    std::error_code ec;
    // These counts must match the first list of ArgsProduct, or a folder stays behind. With the
    // error_code overloads nothing is thrown from the destructor when a run was filtered out and
    // its folder never existed.
    for (int files : {10, 100}) {
      const fs::path dir = fs::temp_directory_path() / ("grimwick-report-bench-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(files));
      fs::remove_all(dir, ec);
      fs::remove(dir.string() + ".html", ec);
    }
  }
} sinksCleanup;

}  // namespace
