#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldReader.h"

namespace templates_test {

inline std::vector<std::string> g_awake;

// A component with one field of each kind the tests need; Awake records what it could already see.
class Probe : public engine::Component {
 public:
  float speed = 1;
  std::string label;
  engine::Vector2 size{1, 1};
  engine::Ref<engine::GameObject> target;
  engine::Ref<Probe> peer;
  std::vector<engine::Ref<engine::GameObject>> list;

  void ReadFields(engine::FieldReader& f) {
    f.Read("speed", speed);
    f.Read("label", label);
    f.Read("size", size);
    f.ReadObject("target", target);
    f.ReadComponent("peer", peer);
    f.ReadObjectList("list", list);
  }

 protected:
  void Awake() override {
    g_awake.push_back(label + (target ? " target=" + target->name() : "") + (peer ? " peer=" + peer->label : ""));
  }
};

class Other : public engine::Component {};

inline std::string FixtureRoot() { return std::string(GRIMWICK_CONTENT_DIR) + "/../tests/engine/fixtures"; }

// A fresh world whose content root is the fixture tree (or a scratch folder the test fills).
class TemplateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(FixtureRoot());
    engine::AssetCache::Clear();
    engine::ComponentRegistry::Register<Probe>("TestProbe");
    engine::ComponentRegistry::Register<Other>("TestOther");
    g_awake.clear();
  }
  void TearDown() override {
    engine::AssetCache::Clear();
    engine::Resources::SetContentRoot(_previousRoot);
    if (!_scratch.empty()) std::filesystem::remove_all(_scratch);
  }

  // Switches the content root to an empty scratch folder and writes `files` (path -> text) into it.
  void UseScratch(const std::vector<std::pair<std::string, std::string>>& files) {
    if (_scratch.empty()) {
      _scratch = std::filesystem::temp_directory_path() /
                 ("grimwick-templates-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::remove_all(_scratch);
    }
    for (const auto& [path, text] : files) {
      std::filesystem::path file = _scratch / path;
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file) << text;
    }
    engine::Resources::SetContentRoot(_scratch.string());
    engine::AssetCache::Clear();
  }

  engine::World world;
  std::filesystem::path _scratch;
  std::string _previousRoot;
};

}  // namespace templates_test
