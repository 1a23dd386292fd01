/*
 * Checks that templates, skeletons, animator graphs and sounds are cached per content root, reread
 * after a clear, and not remembered when loading failed. The fixture writes two folders with the
 * same asset paths but different marks, so the text made from a loaded set tells which folder and
 * which version it came from. Each test points the shared content root at a folder, loads all four
 * kinds, and compares that text or the raw pointers. The fixture puts the previous root back at
 * the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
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
  // Existing folders are accepted, so a second call on the same root simply overwrites the files,
  // which the clear test relies on.
  fs::create_directories(root / "Prefab");
  fs::create_directories(root / "Animation");
  fs::create_directories(root / "Sounds");
  std::ofstream(root / "Prefab" / "Thing.json") << R"({"name": ")" << mark << R"("})";
  std::ofstream(root / "Animation" / "Rig.json")
      << R"({"bones": [{"name": ")" << mark << R"("}], "skins": {"default": {}}, "animations": {}})";
  std::ofstream(root / "Animation" / "Graph.json") << R"({"states": [{"name": ")" << mark << R"("}]})";
  // The sound carries its mark as a length: `soundFrames` silent mono samples at 8000 Hz, read
  // back later through samples().
  engine::WavFile::WriteFileAtomic((root / "Sounds" / "Beep.wav").string(),
                                   engine::WavFile::EncodeMono16(std::vector<std::int16_t>(soundFrames, 0), 8000));
}

// Plain pointers into the cache, owned by nobody here. They outlive AssetCache::Clear(), but not a
// ReleaseCleared() that follows it.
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
  // Mark "alpha" with 100 sound frames reads "alpha alpha alpha 100", so a single stale asset
  // shows up in the comparison.
  return dynamic_cast<const JsonTemplate*>(loaded.thing)->Root()["name"].get<std::string>() + " " +
         loaded.rig->bones().front().name + " " + loaded.graph->states().front().name + " " +
         std::to_string(loaded.beep->samples());
}

class AssetCacheTest : public ::testing::Test {
 protected:
  // Process id and test name keep parallel runs and neighbouring tests out of each other's
  // folders; remove_all drops what an aborted run left.
  AssetCacheTest() : _previousRoot(Resources::ContentRoot()) {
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

TEST_F(AssetCacheTest, EveryKindIsKeptPerContentRoot) {
  Resources::SetContentRoot((_dir / "a").string());
  const Loaded a = LoadAll();
  EXPECT_EQ(Describe(a), "alpha alpha alpha 100");

  Resources::SetContentRoot((_dir / "b").string());
  EXPECT_EQ(Describe(LoadAll()), "beta beta beta 200") << "a new content root must not get the old root's assets";

  // Returning to the first root must yield the very same pointers, so switching roots may not
  // evict anything.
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

  AssetCache::Clear();
  EXPECT_EQ(Describe(LoadAll()), "edited edited edited 300");
  // Components and players loaded earlier still point at the old assets.
  EXPECT_EQ(Describe(before), "alpha alpha alpha 100");

  // Once nothing holds them any more, a harness frees them, and loading starts afresh.
  AssetCache::Clear();
  // From here on the pointers in `before` are dead and must not be read.
  AssetCache::ReleaseCleared();
  EXPECT_EQ(Describe(LoadAll()), "edited edited edited 300");
}

TEST_F(AssetCacheTest, AMissingOrBrokenAssetIsNotKept) {
  Resources::SetContentRoot((_dir / "a").string());
  // A missing file gives null, a malformed one throws. Neither outcome may stick, as the loads
  // below expect success without a Clear() in between.
  EXPECT_EQ(Template::Load("Prefab/Later"), nullptr);
  std::ofstream(_dir / "a" / "Animation" / "Later.json") << "{";
  EXPECT_THROW(SkeletonData::Load("Animation/Later"), engine::AnimationDataError);

  std::ofstream(_dir / "a" / "Prefab" / "Later.json") << R"({"name": "late"})";
  // Later.json already exists with the broken text, and copy_file would fail without
  // overwrite_existing.
  fs::copy_file(_dir / "a" / "Animation" / "Rig.json", _dir / "a" / "Animation" / "Later.json",
                fs::copy_options::overwrite_existing);
  ASSERT_NE(Template::Load("Prefab/Later"), nullptr);
  EXPECT_EQ(SkeletonData::Load("Animation/Later")->bones().front().name, "alpha");
}

}  // namespace
