#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"
#include "engine/templates/SceneLoader.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ManagerData.h"
#include "game/enemies/ManagerAI.h"
#include "game/level/ControllerLevel.h"
#include "game/level/LevelComponents.h"
#include "game/ui/ManagerUi.h"
#include "tests/game/characters/CharacterTestSupport.h"
#include "tests/game/services/AnalyticsTestSupport.h"

namespace GrimwickTest {

// A content folder of the shipped content with a Level folder of the test's own: levels are written
// as JSON in the test and played through the real gameplay scene.
class LevelWorldTest : public CharacterWorldTest {
 protected:
  LevelWorldTest() {
    root = std::filesystem::temp_directory_path() / ("grimwick-levels-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Level");
    for (const auto& entry : std::filesystem::directory_iterator(GRIMWICK_CONTENT_DIR)) {
      if (entry.path().filename() != "Level") {
        std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
      }
    }
    engine::AssetCache::Clear();
    engine::Resources::SetContentRoot(root.string());
    engine::InstallTemplateSceneLoader(world);
    Grimwick::RegisterLevelComponents();
    Grimwick::ServiceLocator::AddService(&data);
    // The gameplay screen and its popups keep their stacks here.
    ui.Initialize();
    Grimwick::ServiceLocator::AddService(&ui);
    Grimwick::Controller::ControllerLevel::seedFromClock = false;
    Grimwick::Manager::ManagerFirebaseAnalytics::initCompleted = true;
  }
  ~LevelWorldTest() override {
    // The level and its screens leave the data and the stacks of this fixture's members before those go.
    EndWorld();
    Grimwick::ServiceLocator::RemoveService<Grimwick::Manager::ManagerUi>(&ui);
    Grimwick::ServiceLocator::RemoveService<Grimwick::Manager::ManagerData>(&data);
    engine::AssetCache::Clear();
    // Later tests of the same process must not read from a folder that is gone.
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    std::filesystem::remove_all(root);
  }

  void WriteLevel(int number, const std::string& json) const {
    std::ofstream(root / "Level" / ("Level_" + std::to_string(number) + ".json")) << json;
  }

  // A floor, the player at x = 0 and what `children` adds (JSON object list, may be empty).
  static std::string Level(const std::string& children, float duration = 300) {
    return R"({"name": "L", "components": [{"type": "FightLayers"}], "children": [
      {"name": "Data", "components": [{"type": "LevelDataBase", "duration": )" +
           std::to_string(duration) + R"(}]},
      {"name": "Ground", "tag": "land", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [80, 1]}]},
      {"template": "Prefab/Characters/Player", "name": "Player", "position": [0, 0]},
      {"name": "Controls", "components": [{"type": "PlayerInput", "player": {"ref": "Player", "component": "ControllerPlayer"}}]})" +
           (children.empty() ? "" : ",\n" + children) + "]}";
  }

  // Loads the gameplay scene playing level `number` and runs its first frame.
  Grimwick::Controller::ControllerLevel& Play(int number) {
    data.currentLevel = number;
    world.LoadSceneNow("GamePlay");
    Steps(1);
    return *Grimwick::ServiceLocator::GetService<Grimwick::Controller::ControllerLevel>();
  }

  Grimwick::Controller::ControllerPlayer& PlayerController() const {
    return *Grimwick::ServiceLocator::GetService<Grimwick::Controller::ControllerPlayer>();
  }
  Grimwick::BehaviorBase::CharacterState& PlayerState() const {
    return *PlayerController().gameObject()->GetComponent<Grimwick::BehaviorBase::CharacterState>();
  }
  void Hold(engine::KeyCode key, float seconds) {
    world.input().FeedKey(key, true);
    Seconds(seconds);
    world.input().FeedKey(key, false);
    Steps(1);
  }
  void Tap(engine::KeyCode key) {
    world.input().FeedKey(key, true);
    Steps(1);
    world.input().FeedKey(key, false);
    Steps(1);
  }

  std::filesystem::path root;
  Grimwick::Manager::ManagerData data;
  Grimwick::Manager::ManagerUi ui;
  AnalyticsSinkFile sink;
};

}  // namespace GrimwickTest
