/*
 * Checks what AssetCache keeps, when it forgets, and what happens when two threads want the same
 * asset. The first group of tests writes small content trees to a temporary folder, switches
 * Resources between them and loads each kind of asset through its own Load function. The second
 * group calls AssetCache::Get with loaders of its own; HeldLoad stops such a loader halfway, which
 * fixes the order of the threads. The cache and the content root are shared by the whole process,
 * so one fixture restores the root and the other empties the cache.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/AnimationDataError.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/AssetWarmer.h"
#include "engine/resources/Resources.h"
#include "engine/templates/JsonTemplate.h"

namespace {

using engine::AnimatorController;
using engine::AssetCache;
using engine::AudioClip;
using engine::JsonTemplate;
using engine::Resources;
using engine::SkeletonData;
using engine::Template;

namespace fs = std::filesystem;

// One asset of every kind the cache holds, each carrying `mark` (names, or a length for the sound).
void WriteContent(const fs::path& root, const std::string& mark, int soundFrames) {
  // Existing folders are no error and the files are overwritten, so a test can call this again on
  // the same root to play an edit.
  fs::create_directories(root / "Prefab");
  fs::create_directories(root / "Animation");
  fs::create_directories(root / "Sounds");
  std::ofstream(root / "Prefab" / "Thing.json") << R"({"name": ")" << mark << R"("})";
  std::ofstream(root / "Animation" / "Rig.json")
      << R"({"bones": [{"name": ")" << mark << R"("}], "skins": {"default": {}}, "animations": {}})";
  std::ofstream(root / "Animation" / "Graph.json") << R"({"states": [{"name": ")" << mark << R"("}]})";
  engine::WavFile::WriteFileAtomic((root / "Sounds" / "Beep.wav").string(),
                                   engine::WavFile::EncodeMono16(std::vector<std::int16_t>(soundFrames, 0), 8000));
}

// Borrowed pointers: the cache owns the assets. They outlive AssetCache::Clear, but must not be
// read after ReleaseCleared has freed them.
struct Loaded {
  const Template* thing;
  const SkeletonData* rig;
  const AnimatorController* graph;
  const AudioClip* beep;
};

Loaded LoadAll() {
  return {Template::Load("Prefab/Thing"), SkeletonData::Load("Animation/Rig"),
          AnimatorController::Load("Animation/Graph"), AudioClip::Load("Sounds/Beep")};
}

// What each asset says: the marks and the sound's length in frames.
std::string Describe(const Loaded& loaded) {
  return dynamic_cast<const JsonTemplate*>(loaded.thing)->Root()["name"].get<std::string>() + " " +
         loaded.rig->bones().front().name + " " + loaded.graph->states().front().name + " " +
         std::to_string(loaded.beep->samples());
}

class AssetCacheTest : public ::testing::Test {
 protected:
  AssetCacheTest() : _previousRoot(Resources::ContentRoot()) {
    // The process id and test name keep tests run in parallel processes out of each other's
    // folders.
    _dir = fs::temp_directory_path() / ("grimwick-assets-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    WriteContent(_dir / "a", "alpha", 100);
    WriteContent(_dir / "b", "beta", 200);
  }
  ~AssetCacheTest() override {
    Resources::SetContentRoot(_previousRoot);
    fs::remove_all(_dir);
  }

  fs::path _dir;
  std::string _previousRoot;
};

// Both roots hold the same asset paths, so a cache keyed by path alone would hand out alpha under
// root b. Equal pointers on the way back show that the entries of root a survived the switch and
// were not read again.
TEST_F(AssetCacheTest, EveryKindIsKeptPerContentRoot) {
  Resources::SetContentRoot((_dir / "a").string());
  const Loaded a = LoadAll();
  EXPECT_EQ(Describe(a), "alpha alpha alpha 100");

  Resources::SetContentRoot((_dir / "b").string());
  EXPECT_EQ(Describe(LoadAll()), "beta beta beta 200") << "a new content root must not get the old root's assets";

  Resources::SetContentRoot((_dir / "a").string());
  const Loaded again = LoadAll();
  EXPECT_EQ(again.thing, a.thing);
  EXPECT_EQ(again.rig, a.rig);
  EXPECT_EQ(again.graph, a.graph);
  EXPECT_EQ(again.beep, a.beep);
}

TEST_F(AssetCacheTest, ClearRereadsEveryKindAndKeepsWhatWasHandedOut) {
  Resources::SetContentRoot((_dir / "a").string());
  const Loaded before = LoadAll();
  WriteContent(_dir / "a", "edited", 300);
  EXPECT_EQ(Describe(LoadAll()), "alpha alpha alpha 100") << "cached until cleared";

  // Clear makes the next load read the files, but leaves the old objects alive, which is why the
  // earlier pointers can still be described below.
  AssetCache::Clear();
  EXPECT_EQ(Describe(LoadAll()), "edited edited edited 300");
  // Components and players loaded earlier still point at the old assets.
  EXPECT_EQ(Describe(before), "alpha alpha alpha 100");

  // Once nothing holds them any more, a harness frees them, and loading starts afresh.
  AssetCache::Clear();
  // From here the pointers taken earlier in this test dangle, and only a new LoadAll gives usable
  // ones.
  AssetCache::ReleaseCleared();
  EXPECT_EQ(Describe(LoadAll()), "edited edited edited 300");
}

TEST_F(AssetCacheTest, AMissingOrBrokenAssetIsNotKept) {
  Resources::SetContentRoot((_dir / "a").string());
  EXPECT_EQ(Template::Load("Prefab/Later"), nullptr);
  std::ofstream(_dir / "a" / "Animation" / "Later.json") << "{";
  EXPECT_THROW(SkeletonData::Load("Animation/Later"), engine::AnimationDataError);

  // No Clear comes between the failures and the loads below: had the null or the error been kept,
  // the mended files would not be seen.
  std::ofstream(_dir / "a" / "Prefab" / "Later.json") << R"({"name": "late"})";
  fs::copy_file(_dir / "a" / "Animation" / "Rig.json", _dir / "a" / "Animation" / "Later.json",
                fs::copy_options::overwrite_existing);
  ASSERT_NE(Template::Load("Prefab/Later"), nullptr);
  EXPECT_EQ(SkeletonData::Load("Animation/Later")->bones().front().name, "alpha");
}

TEST_F(AssetCacheTest, ABrokenFileWarmedOffTheMainThreadIsStillReportedByTheMainThreadsLoad) {
  Resources::SetContentRoot((_dir / "a").string());
  std::ofstream(_dir / "a" / "Animation" / "Broken.json")
      << "{\n \"bones\": [\n  {\"name\": \"root\", \"width\": \"wide\"}\n ]\n}";
  {
    // Its load fails and is dropped; the warmer's end waits for it.
    const engine::AssetWarmer warmer({[] { SkeletonData::Load("Animation/Broken"); }});
  }
  // The message matters as well as the type, so EXPECT_THROW is not enough. The bad width stands
  // on the third line of the JSON text, after the brace and the bones line.
  try {
    SkeletonData::Load("Animation/Broken");
    ADD_FAILURE() << "no error";
  } catch (const engine::AnimationDataError& e) {
    EXPECT_NE(std::string(e.what()).find("Broken.json: bones[0].width: expected a number (got string) (line 3)"),
              std::string::npos)
        << e.what();
  }
}

// An asset of the tests' own, and a load that holds until the test lets it finish.
struct Probe {
  int value;
};

// Each test starts from an empty cache, so a repeated run loads afresh.
class AssetCacheLoadTest : public ::testing::Test {
 protected:
  AssetCacheLoadTest() { AssetCache::Clear(); }
};

// A loader that signals its start, then blocks until Release; with a negative value it throws
// after that instead of making a Probe. A promise can be fulfilled only once, so one HeldLoad
// serves a single load. Without Release the loading thread never ends and joining it hangs.
class HeldLoad {
 public:
  std::unique_ptr<Probe> operator()(int value) {
    ++runs;
    _started.set_value();
    _release.get_future().wait();
    if (value < 0) throw std::runtime_error("broken");
    return std::make_unique<Probe>(Probe{value});
  }
  void WaitStarted() { _startedSeen.wait(); }
  void Release() { _release.set_value(); }
  std::atomic<int> runs{0};

 private:
  std::promise<void> _started;
  // Declared after _started because members are initialised in declaration order and this one
  // takes its future from it.
  std::shared_future<void> _startedSeen = _started.get_future().share();
  std::promise<void> _release;
};

TEST_F(AssetCacheLoadTest, ALoadUnderWayOnAnotherThreadIsWaitedForNotRepeated) {
  HeldLoad held;
  const Probe* first = nullptr;
  std::thread warm([&] { first = AssetCache::Get<Probe>("Probe/waited", [&] { return held(1); }); });
  // Only now is the first load sure to be under way, so the second thread cannot get in first and
  // run its own loader.
  held.WaitStarted();
  std::atomic<bool> returned{false};
  std::atomic<int> ownRuns{0};
  const Probe* second = nullptr;
  std::thread other([&] {
    second = AssetCache::Get<Probe>("Probe/waited", [&] {
      ++ownRuns;
      return std::make_unique<Probe>(Probe{2});
    });
    returned = true;
  });
  // Gives a thread that fails to wait the time to return. A slow start cannot fail the check,
  // since the flag stays false until Get is done.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(returned) << "the second load must wait for the one under way";
  held.Release();
  warm.join();
  other.join();
  EXPECT_EQ(ownRuns, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->value, 1);
}

TEST_F(AssetCacheLoadTest, AFailedLoadLetsTheWaiterLoadAndMeetTheFailureItself) {
  HeldLoad held;
  bool warmFailed = false;
  std::thread warm([&] {
    try {
      AssetCache::Get<Probe>("Probe/failed", [&] { return held(-1); });
    } catch (const std::runtime_error&) {
      warmFailed = true;
    }
  });
  held.WaitStarted();
  std::thread other([&] {
    // The loader only throws, so its return type is spelled out; it would be deduced as void.
    // Whether this thread arrives before or after the held load fails, its own loader must run.
    EXPECT_THROW(AssetCache::Get<Probe>("Probe/failed",
                                        []() -> std::unique_ptr<Probe> { throw std::runtime_error("again"); }),
                 std::runtime_error);
    // Nothing was kept: a later load that works stores its asset.
    EXPECT_EQ(AssetCache::Get<Probe>("Probe/failed", [] { return std::make_unique<Probe>(Probe{3}); })->value, 3);
  });
  held.Release();
  warm.join();
  other.join();
  EXPECT_TRUE(warmFailed);
}

TEST_F(AssetCacheLoadTest, ALoadThatAsksForItselfOnItsOwnThreadGoesAhead) {
  const Probe* inner = nullptr;
  const Probe* outer = AssetCache::Get<Probe>("Probe/self", [&] {
    // The same key is already being loaded further up this thread, so waiting for it would never
    // end. Probe 4 is stored first, and the outer call returns that one, not the 5 it made itself.
    inner = AssetCache::Get<Probe>("Probe/self", [] { return std::make_unique<Probe>(Probe{4}); });
    return std::make_unique<Probe>(Probe{5});
  });
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(outer, inner) << "the first stored is the one every caller gets";
}

TEST_F(AssetCacheLoadTest, TheWarmerLoadsOffTheCallingThreadAndDropsFailures) {
  // Starts as the id of no thread, so the first check below proves that the loader ran at all. It
  // is read only after the block, when the warmer has ended.
  std::thread::id loadedOn;
  {
    const engine::AssetWarmer warmer({[] { throw std::runtime_error("left for the main thread"); },
                                      [&] {
                                        AssetCache::Get<Probe>("Probe/warmed", [&] {
                                          loadedOn = std::this_thread::get_id();
                                          return std::make_unique<Probe>(Probe{6});
                                        });
                                      }});
  }
  EXPECT_NE(loadedOn, std::thread::id());
  EXPECT_NE(loadedOn, std::this_thread::get_id());
  // Getting 6 and not 7 shows that the warmed asset was found and this loader was not used.
  EXPECT_EQ(AssetCache::Get<Probe>("Probe/warmed", [] { return std::make_unique<Probe>(Probe{7}); })->value, 6);
}

}  // namespace
