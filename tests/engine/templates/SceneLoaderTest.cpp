#include "engine/templates/SceneLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/templates/TemplateTestSupport.h"

namespace templates_test {
namespace {

using namespace engine;

class SceneLoaderTest : public TemplateFixture {
 protected:
  void SetUp() override {
    TemplateFixture::SetUp();
    InstallTemplateSceneLoader(world);
    _listener = Log::AddListener([this](LogType type, const std::string& line) {
      if (type == LogType::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    Log::RemoveListener(_listener);
    TemplateFixture::TearDown();
  }
  std::vector<GameObject*> Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : world.Objects()) {
      if (!object->transform().parent()) roots.push_back(object.get());
    }
    return roots;
  }

  int _listener = 0;
  std::vector<std::string> errors;
};

TEST_F(SceneLoaderTest, EachRecordBecomesARootOfTheScene) {
  world.LoadSceneNow("Arena");
  EXPECT_TRUE(errors.empty());
  GameObject* ground = GameObject::Find("Ground");
  GameObject* hero = GameObject::Find("Hero");
  ASSERT_TRUE(ground && hero);
  EXPECT_EQ(Roots().size(), 2u);
  EXPECT_EQ(hero->transform().localPosition(), Vector3(5, 0, 0));
  EXPECT_EQ(ground->GetComponent<Probe>()->target.Get(), ground->transform().Find("Spot")->gameObject())
      << "paths start at the record's own object";
  EXPECT_EQ(g_awake.front(), "ground target=Spot");
  EXPECT_EQ(world.ActiveSceneName(), "Arena");
}

TEST_F(SceneLoaderTest, MissingOrBrokenSceneLeavesAnEmptySceneAndAnError) {
  struct Case {
    const char* scene;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"Nowhere", "", "scene \"Nowhere\": no scene file Scenes/Nowhere.json"},
      {"Syntax", "{\"objects\": [\n{\"name\": }]}", "Syntax.json: JSON syntax error at line 2, column 10"},
      {"Shape", "{\"things\": []}", "Shape.json: expected {\"objects\": [object records]}"},
      {"Huge", "{\"objects\": [{\"rotation\": 1e400}]}", "Huge.json: bad JSON value at line 1, column 31"},
      {"Deep", "{\"objects\": " + std::string(20000, '[') + "}", "Deep.json: JSON nested too deeply at line 1"},
      {"Late", R"({"objects": [{"name": "Fine", "components": [{"type": "TestProbe"}]},
                               {"name": "Bad", "components": [{"type": "TestProbe", "target": {"ref": "Gone"}}]}]})",
       "Late.json: objects[1].components[0] (TestProbe).target: no object at reference path \"Gone\""},
      {"../Escape", "", "resource path \"Scenes/../Escape\" leaves the content folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    world.LoadSceneNow("Arena");  // something to be replaced
    ASSERT_FALSE(Roots().empty());
    if (!c.text.empty()) UseScratch({{std::string("Scenes/") + c.scene + ".json", c.text}});
    errors.clear();
    g_awake.clear();
    world.LoadSceneNow(c.scene);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    EXPECT_TRUE(Roots().empty());
    EXPECT_TRUE(g_awake.empty()) << "no object of a broken scene woke up";
    Resources::SetContentRoot(FixtureRoot());
    AssetCache::Clear();
  }
}

}  // namespace
}  // namespace templates_test
