// What a save costs the frame that makes it, and what a whole save costs on the disk.
//
// BM_Prefs_SaveHandOver: a Save() of N entries, the part on the caller's thread (serialising, handing to
// the writer); the writer's disk discards. BM_Prefs_SaveToDisk: a Save() and the wait until the file is on
// the real disk (temporary, fsync, rename, fsync of the folder). BM_Prefs_SaveWhileTheDiskStalls: saves
// made while the writer's disk holds a write for as long as the benchmark runs; `writes_done` stays 0
// while every save returns.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/core/Application.h"
#include "engine/files/BackgroundWriter.h"
#include "engine/files/Disk.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

class DiscardingDisk : public engine::Disk {
 public:
  void Replace(const std::string&, std::string_view, mode_t) override {}
  void Append(const std::string&, std::string_view, mode_t) override {}
};

// Holds every write until Open.
class StalledDisk : public engine::Disk {
 public:
  void Replace(const std::string&, std::string_view, mode_t) override { Hold(); }
  void Append(const std::string&, std::string_view, mode_t) override { Hold(); }
  void Open() {
    {
      std::lock_guard guard(_lock);
      _open = true;
    }
    _changed.notify_all();
  }

 private:
  void Hold() {
    std::unique_lock lock(_lock);
    _changed.wait(lock, [this] { return _open; });
  }
  std::mutex _lock;
  std::condition_variable _changed;
  bool _open = false;
};

// A data folder of this process with `entries` preferences in memory.
class Store {
 public:
  explicit Store(std::int64_t entries) {
    _previous = engine::Application::persistentDataPath();
    _dir = std::filesystem::temp_directory_path() / ("grimwick-prefs-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_dir);
    engine::Application::SetPersistentDataPath(_dir.string());
    engine::PlayerPrefs::Load();
    for (std::int64_t i = 0; i < entries; ++i) engine::PlayerPrefs::SetInt("key_" + std::to_string(i), 1);
  }
  ~Store() {
    engine::BackgroundWriter::Shared().UseDisk(nullptr);
    engine::PlayerPrefs::Load();
    std::filesystem::remove_all(_dir);
    engine::Application::SetPersistentDataPath(_previous);
    engine::PlayerPrefs::Load();
  }

 private:
  std::filesystem::path _dir;
  std::string _previous;
};

void BM_Prefs_SaveHandOver(benchmark::State& state) {
  Store store(state.range(0));
  DiscardingDisk disk;
  engine::BackgroundWriter::Shared().UseDisk(&disk);
  int coin = 0;
  for (auto _ : state) {
    engine::PlayerPrefs::SetInt("coin", ++coin);
    engine::PlayerPrefs::Save();
  }
  engine::PlayerPrefs::WaitForSave();
  state.counters["entries"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Prefs_SaveHandOver)->Arg(1000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Prefs_SaveToDisk(benchmark::State& state) {
  Store store(state.range(0));
  int coin = 0;
  bool saved = true;
  for (auto _ : state) {
    engine::PlayerPrefs::SetInt("coin", ++coin);
    engine::PlayerPrefs::Save();
    saved = engine::PlayerPrefs::WaitForSave() && saved;
  }
  if (!saved) state.SkipWithError("a save did not reach the disk");
  state.counters["entries"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Prefs_SaveToDisk)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Prefs_SaveWhileTheDiskStalls(benchmark::State& state) {
  Store store(50);
  StalledDisk disk;
  engine::BackgroundWriter::Shared().UseDisk(&disk);
  const std::uint64_t writesBefore = engine::BackgroundWriter::Shared().writes();
  int coin = 0;
  for (auto _ : state) {
    engine::PlayerPrefs::SetInt("coin", ++coin);
    engine::PlayerPrefs::Save();
  }
  state.counters["writes_done"] = static_cast<double>(engine::BackgroundWriter::Shared().writes() - writesBefore);
  disk.Open();
  engine::PlayerPrefs::WaitForSave();
}
BENCHMARK(BM_Prefs_SaveWhileTheDiskStalls)->Unit(benchmark::kMicrosecond);

}  // namespace
