// The bridge's costs. A synchronous Call through MessageBridge, the native-class seam and the sandbox
// host's router, against calling the same handler directly; and the time an asynchronous reply sent
// from the host's worker thread takes to reach its awaiting code on the main thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "host/SandboxHost.h"
#include "vell/core/IMessageBridge.h"
#include "vell/core/PluginManager.h"

namespace {

// What the host does for a typical platform question: a little string work on the message.
__attribute__((noinline)) std::string EchoHandler(const std::string& message) { return "ok:" + message; }

// A started library over a fresh sandbox host, torn down with the benchmark.
struct StartedLibrary {
  StartedLibrary() {
    engine::Log::SetConsoleEcho(false);
    host = &host::SandboxHost::Install();
    Vell::PluginManager::InitializePlugins();
    bridge = Vell::PluginManager::Bridge();
  }
  ~StartedLibrary() {
    host::SandboxHost::Uninstall();
    Vell::PluginManager::Shutdown();
    engine::Log::SetConsoleEcho(true);
  }
  engine::World world;
  host::SandboxHost* host = nullptr;
  std::shared_ptr<Vell::IMessageBridge> bridge;
};

void BM_SyncCallThroughBridge(benchmark::State& state) {
  StartedLibrary library;
  library.host->Router().SetSync("Bench_echo", &EchoHandler);
  const std::string tag = "Bench_echo";
  const std::string message = "{\"placement\":\"home_banner\"}";
  for (auto _ : state) {
    std::string reply = library.bridge->Call(tag, message);
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_SyncCallThroughBridge);

void BM_SyncCallDirect(benchmark::State& state) {
  const std::string tag = "Bench_echo";
  const std::string message = "{\"placement\":\"home_banner\"}";
  for (auto _ : state) {
    benchmark::DoNotOptimize(tag);
    std::string reply = EchoHandler(message);
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_SyncCallDirect);

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// The worker stamps the reply with the time and frame of its arrival at the library (callCpp); the
// awaiting continuation reads the stamp on the main thread. With frames back to back (argument 0) the
// microseconds are the hand-over itself; with paced frames (argument: frame period in microseconds)
// the frame count is what a running game sees.
void BM_AsyncReplyFromWorkerThread(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::microseconds(state.range(0));
  StartedLibrary library;
  std::atomic<std::int64_t> frame{0};
  library.host->Router().SetAsync("Bench_latency", [&](const std::string&, host::AsyncReply reply) {
    library.host->RunOnWorker([reply, &frame] {
      auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
      reply.SendNow(std::to_string(now) + " " + std::to_string(frame.load()));
    });
  });
  std::vector<double> micros;
  std::vector<double> frames;
  for (auto _ : state) {
    auto task = library.bridge->CallAsync("Bench_latency", "");
    std::int64_t doneNs = 0;
    std::int64_t doneFrame = 0;
    task.OnCompleted([&] {
      doneNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
      doneFrame = frame.load();
    });
    while (doneNs == 0) {
      auto frameStart = Clock::now();
      frame.fetch_add(1);
      library.world.Frame(1.0 / 60.0);
      // Busy-waits out the frame: sleeping would add the scheduler's granularity to every figure.
      while (period.count() > 0 && Clock::now() - frameStart < period) {
      }
    }
    const std::string& stamp = task.Result();
    auto space = stamp.find(' ');
    std::int64_t sentNs = std::stoll(stamp.substr(0, space));
    std::int64_t sentFrame = std::stoll(stamp.substr(space + 1));
    micros.push_back(static_cast<double>(doneNs - sentNs) / 1000.0);
    frames.push_back(static_cast<double>(doneFrame - sentFrame));
  }
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["p50_frames"] = Percentile(frames, 0.50);
  state.counters["p99_frames"] = Percentile(frames, 0.99);
  state.counters["max_frames"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
}
BENCHMARK(BM_AsyncReplyFromWorkerThread)->Arg(0)->Iterations(5000)->UseRealTime();
BENCHMARK(BM_AsyncReplyFromWorkerThread)->Arg(1000)->Iterations(2000)->UseRealTime();

}  // namespace
