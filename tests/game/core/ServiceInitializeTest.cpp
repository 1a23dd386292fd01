/*
 * Drives the game's start-up inside a simulated world and checks what comes out: services
 * registered, scenes requested, progress written to disk. The start-up fixture swaps the world's
 * scene loader for a recorder, so a test steps frames by hand and then reads which scene was asked
 * for and at what time. The saving fixture points the data path at a scratch folder, starts the
 * game there and lets pause or quit notifications trigger the write. The last test reads the
 * shipped scene files and looks up each component type they name in the registry. Data path,
 * preferences and background writer are shared beyond a single test, so whatever a test changes
 * there has to be put back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/files/BackgroundWriter.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ManagerPool.h"
#include "game/ServiceInitialize.h"
#include "game/core/ServiceLocator.h"
#include "engine/EngineComponents.h"
#include "game/audio/ManagerSound.h"
#include "game/ui/ManagerUi.h"
#include "game/ui/SceneLoading.h"
#include "tests/engine/files/GatedDisk.h"
#include "tests/game/core/CoreTestSupport.h"
#include "tests/support/ScratchPath.h"

namespace {

using engine::GameObject;
using Grimwick::InitializeStatus;
using Grimwick::ServiceInitialize;
using Grimwick::ServiceLocator;

// Records the scenes the game asks for (and when) instead of building them.
class StartUpTest : public coretest::CoreTest {
 protected:
  // The lambda captures this, so the recorder writes into the fixture's own list. No scene is
  // built, and objects made by a test stay in place after a load request.
  StartUpTest() {
    world.SetSceneLoader(
        [this](engine::World& w, const std::string& name) { loads.emplace_back(name, w.time().realtimeSinceStartup); });
  }
  // Scene name and the real time of the request, in the order the requests came.
  std::vector<std::pair<std::string, double>> loads;
};

class StartUpTimeScaleTest : public StartUpTest, public ::testing::WithParamInterface<float> {};

// Runs once per time scale. At scale 0 game time stands still, so a delay counted in game time
// would never end and the loop would run out with no load recorded.
TEST_P(StartUpTimeScaleTest, LoadingComesTwoSecondsOfRealTimeAfterTheServicesAreUp) {
  engine::Time::SetTimeScale(GetParam());
  GameObject* init = GameObject::Create("Init");
  init->AddComponent<ServiceInitialize>();
  double doneAt = -1;
  // The 400 frames are only an upper limit that keeps a start-up which never loads from hanging
  // the test; normally the first recorded load ends the loop.
  for (int i = 0; i < 400 && loads.empty(); ++i) {
    // Taken before the frame is stepped, and only on the first sighting, so doneAt is the time
    // reached by the frame that finished the services. It stays -1 if the load came before Done
    // was ever seen, which the first assertion below catches.
    if (doneAt < 0 && ServiceLocator::_initializeStatus() == InitializeStatus::Done) {
      doneAt = world.time().realtimeSinceStartup;
    }
    world.Frame(kStep);
  }
  ASSERT_GE(doneAt, 0);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].first, "Loading");
  // The 1e-9 absorbs rounding from summing frame times. The upper bound allows two frames, since
  // the wait can only begin and end on frame boundaries.
  EXPECT_GE(loads[0].second, doneAt + 2.0 - 1e-9);
  EXPECT_LT(loads[0].second, doneAt + 2.0 + 2 * kStep);
  EXPECT_TRUE(ServiceLocator::ServiceAvailable<Grimwick::Manager::ManagerEvents>());
  EXPECT_TRUE(ServiceLocator::ServiceAvailable<Grimwick::Manager::ManagerPool>());
  EXPECT_NE(GameObject::Find("Init"), nullptr) << "saving on pause needs the start-up object after the load";
}

// The generator turns the scale into a readable test name: 1.0 gives Running and 0.0 gives Frozen.
INSTANTIATE_TEST_SUITE_P(GameTimeRunningOrFrozen, StartUpTimeScaleTest, ::testing::Values(1.0f, 0.0f),
                         [](const auto& info) { return std::string(info.param > 0 ? "Running" : "Frozen"); });

// SceneLoading takes its target from the registered ManagerData, so gameFlow is set and the
// services are added before its component is created.
TEST_F(StartUpTest, LoadingScreenLeadsWhereTheGameFlowSaysAfterOneSecondOfGameTime) {
  Grimwick::Manager::ManagerData data;
  data.gameFlow = Grimwick::GameFlow::SceneGamePlay;
  ServiceLocator::AddService(&data);
  Grimwick::Manager::ManagerEvents events;
  ServiceLocator::AddService(&events);
  Grimwick::Manager::ManagerUi ui;
  ui.Initialize();
  ServiceLocator::AddService(&ui);
  GameObject::Create("ManagerInvoke")->AddComponent<Grimwick::Manager::ManagerInvoke>();
  GameObject::Create("ManagerSound")->AddComponent<Grimwick::Manager::ManagerSound>();
  GameObject::Create("SceneLoading")->AddComponent<Grimwick::UI::SceneLoading>();
  // 0.125 s frames keep the count exact.
  for (int i = 0; i < 7; ++i) world.Frame(0.125);
  EXPECT_TRUE(loads.empty());
  // Seven frames reached 0.875 s, so the eighth lands on 1.0 s and must make the request. The two
  // spare frames let a late load show up as a wrong time instead of a missing entry.
  for (int i = 0; i < 3 && loads.empty(); ++i) world.Frame(0.125);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].first, "GamePlay");
  EXPECT_DOUBLE_EQ(loads[0].second, 1.0);
}

TEST(SceneLoadingTest, SceneNamesByGameFlow) {
  using Grimwick::GameFlow;
  using Grimwick::UI::SceneLoading;
  EXPECT_EQ(SceneLoading::GetSceneName(GameFlow::SceneLoading), "Loading");
  EXPECT_EQ(SceneLoading::GetSceneName(GameFlow::SceneHome), "Home");
  EXPECT_EQ(SceneLoading::GetSceneName(GameFlow::SceneGamePlay), "GamePlay");
  // 3 is none of the three flows above, so it has no scene name and the lookup throws instead of
  // returning a default.
  EXPECT_THROW(SceneLoading::GetSceneName(static_cast<GameFlow>(3)), std::out_of_range);
}

// Saving goes to a private data folder so the user's real progress is never touched.
class SavingTest : public coretest::CoreTest {
 protected:
  // The order matters: leftovers of an earlier run are deleted first, and the path is switched
  // before PlayerPrefs::Load so that the preferences come from the empty folder. Only then does
  // the start-up begin, with nothing saved to find.
  SavingTest() {
    _previousDataPath = engine::Application::persistentDataPath();
    dir = testsupport::ScratchPath("grimwick-core-save");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::PlayerPrefs::Load();
    GameObject::Create("Init")->AddComponent<ServiceInitialize>();
    // The saved data service is up as soon as the start-up has begun; saving writes what it holds.
    ServiceLocator::GetService<Grimwick::Manager::ManagerData>()->coin = 42;
  }
  // This body runs before the base fixture is torn down, so the world can still step frames. 2.5 s
  // covers the two-second wait before the loading scene. The path goes back only after those
  // frames, and the reload then replaces the test's preferences in memory with those of the
  // previous folder.
  ~SavingTest() override {
    // Let the start-up finish: a coroutine still waiting when the world goes is never resumed.
    Frames(static_cast<int>(2.5 / kStep));
    engine::Application::SetPersistentDataPath(_previousDataPath);
    engine::PlayerPrefs::Load();
    std::filesystem::remove_all(dir);
  }
  // The folder starts out empty, so the file's existence alone shows that a save took place.
  bool Saved() const { return std::filesystem::exists(dir / "prefs.json"); }
  // Looks for the digits 42 in the raw text without parsing it. A file that is absent or cannot be
  // read gives an empty text and so -1.
  int SavedCoin() const {
    std::ifstream in(dir / "prefs.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("42") != std::string::npos ? 42 : -1;
  }

  std::filesystem::path dir;

 private:
  std::string _previousDataPath;
};

// The resume is sent first, while no file exists yet; after a save its check would fail whatever
// the resume did.
TEST_F(SavingTest, ResumeWritesNothingAndGoingToTheBackgroundSaves) {
  world.NotifyApplicationPause(false);
  EXPECT_FALSE(Saved());
  world.NotifyApplicationPause(true);
  ASSERT_TRUE(Saved());
  EXPECT_EQ(SavedCoin(), 42);
}

TEST_F(SavingTest, QuitSavesEveryManagerInOneWrite) {
  testsupport::GatedDisk disk;
  // The writer is shared and keeps using this disk until told otherwise. It is detached right
  // after the quit and before the assertions, because a failing ASSERT leaves the function at once
  // and disk is a local.
  engine::BackgroundWriter::Shared().UseDisk(&disk);
  world.NotifyApplicationQuit();
  engine::BackgroundWriter::Shared().UseDisk(nullptr);
  ASSERT_TRUE(Saved());
  EXPECT_EQ(SavedCoin(), 42);
  // The saved data and the weapons each saved on their own: two temporaries, four fsyncs.
  const auto writes = disk.written((dir / "prefs.json").string());
  // Must be an ASSERT, as the next line indexes the first write. That write also has to hold a
  // weapon entry, which shows the weapons went out together with the saved data.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_NE(writes[0].find("\"level_pistol\""), std::string::npos);
}

TEST(GameComponentsTest, EverySceneFileNamesOnlyRegisteredComponents) {
  engine::RegisterEngineComponents();  // scenes draw with the engine's own components too
  Grimwick::RegisterGameComponents();
  Grimwick::RegisterGameComponents();  // a second call changes nothing
  for (const char* scene : {"Init", "Loading", "Home", "GamePlay"}) {
    std::ifstream in(std::string(GRIMWICK_CONTENT_DIR) + "/Scenes/" + scene + ".json");
    ASSERT_TRUE(in) << scene;
    nlohmann::json doc = nlohmann::json::parse(in);
    ASSERT_TRUE(doc.contains("objects")) << scene;
    // Open list for a depth-first walk, so children nested at any depth are checked without
    // recursion. The pointers refer into doc, which is not modified during the walk.
    std::vector<const nlohmann::json*> todo;
    for (const auto& o : doc["objects"]) todo.push_back(&o);
    while (!todo.empty()) {
      // The reference is to the JSON node, not to the list's slot, so it stays valid after
      // pop_back and while children are pushed.
      const nlohmann::json& object = *todo.back();
      todo.pop_back();
      EXPECT_TRUE(object.contains("name")) << scene;
      for (const auto& c : object.value("components", nlohmann::json::array())) {
        EXPECT_TRUE(engine::ComponentRegistry::Has(c.at("type").get<std::string>())) << scene << ": " << c;
      }
      if (object.contains("children")) {
        for (const auto& child : object["children"]) todo.push_back(&child);
      }
    }
  }
}

}  // namespace
