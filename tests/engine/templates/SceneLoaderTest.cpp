/*
 * Loads whole scenes through the world and checks the objects they leave, the errors they log and
 * the order in which their behaviours come alive. The fixture installs the template scene loader
 * on the world and collects every error line, since a failing scene load reports through the log
 * instead of throwing to the caller. Scenes come from the fixture content or from scratch files
 * written by the test. Two global lists, g_awake and g_order, record which hooks ran and when.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/templates/SceneLoader.h"
#include "engine/templates/Template.h"
#include "tests/engine/templates/TemplateTestSupport.h"

namespace templates_test {
namespace {

using namespace engine;

class SceneLoaderTest : public TemplateFixture {
 protected:
  void SetUp() override {
    TemplateFixture::SetUp();
    InstallTemplateSceneLoader(world);
    // The listener captures `this`, so TearDown has to remove it before the fixture object goes
    // away.
    _listener = Log::AddListener([this](LogType type, const std::string& line) {
      if (type == LogType::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    Log::RemoveListener(_listener);
    TemplateFixture::TearDown();
  }
  // The world lists children along with their parents; an object without a parent transform is a
  // root of the scene.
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
  // The first Awake already sees its target, so references are resolved before anything wakes.
  EXPECT_EQ(g_awake.front(), "ground target=Spot");
  EXPECT_EQ(world.ActiveSceneName(), "Arena");
}

TEST_F(SceneLoaderTest, MissingOrBrokenSceneLeavesAnEmptySceneAndAnError) {
  // An empty `text` means that no scene file is written, for the scene that does not exist and for
  // the path that leaves the content folder.
  struct Case {
    const char* scene;
    std::string text;
    const char* message;
  };
  // Columns count from 1: in the second line of "Syntax" the stray closing brace is character 10.
  // For "Huge" the column is the last digit of 1e400, a number beyond a double's range of about
  // 1.8e308. In "Late" the first object is valid and the fault sits in the second, which shows
  // that a scene is woken as a whole or not at all.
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
    // Arena is part of the fixture content, so it is loaded before UseScratch puts other files in
    // place.
    world.LoadSceneNow("Arena");  // something to be replaced
    ASSERT_FALSE(Roots().empty());
    if (!c.text.empty()) UseScratch({{std::string("Scenes/") + c.scene + ".json", c.text}});
    // Loading Arena has woken its probes, so both lists are emptied to hold only what the broken
    // scene causes.
    errors.clear();
    g_awake.clear();
    world.LoadSceneNow(c.scene);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    EXPECT_TRUE(Roots().empty());
    EXPECT_TRUE(g_awake.empty()) << "no object of a broken scene woke up";
    // The next round loads Arena again and needs the fixture content back, with nothing cached
    // from the scratch files.
    Resources::SetContentRoot(FixtureRoot());
    AssetCache::Clear();
  }
}

// Notes its Awake, OnEnable and Start, and may wake a template from its Awake or its OnEnable, as a level
// controller loads its level while it is being created.
std::vector<std::string> g_order;

class OrderProbe : public Behaviour {
 public:
  OrderProbe() : Behaviour(0) {}
  // The fields have to be filled before Awake runs, because Awake already uses the label and the
  // template to wake.
  void ReadFields(FieldReader& f) {
    f.Read("label", _label);
    f.Read("wakeInAwake", _wakeInAwake);
    f.Read("wakeInEnable", _wakeInEnable);
  }

 protected:
  void Awake() override { Note("Awake", _wakeInAwake); }
  void OnEnable() override { Note("OnEnable", _wakeInEnable); }
  void Start() override { Note("Start", ""); }

 private:
  // The hook is noted before the template is woken, so its own entry precedes those of the objects
  // it creates. Their Awake and OnEnable run inside Instantiate: the log goes controller.Awake,
  // enemyA.Awake and so on, and controller.OnEnable only after enemyB.OnEnable.
  void Note(const char* hook, const std::string& wake) {
    g_order.push_back(_label + "." + hook);
    if (!wake.empty()) Template::Load(wake)->Instantiate();
  }
  std::string _label, _wakeInAwake, _wakeInEnable;
};

TEST_F(SceneLoaderTest, WhatAnAwakeWakesStartsBeforeTheOneThatWokeIt) {
  ComponentRegistry::Register<OrderProbe>("TestOrderProbe");
  // The list is a global that outlives a test, so it starts from empty here.
  g_order.clear();
  // Builds one component record. `more` is pasted in after the label and must therefore begin with
  // a comma.
  auto probe = [](const std::string& label, const std::string& more = "") {
    return R"({"type": "TestOrderProbe", "label": ")" + label + "\"" + more + "}";
  };
  UseScratch({
      {"Scenes/Level.json", R"({"objects": [)"
                            R"({"name": "Registry", "components": [)" +
                                probe("registry") + "]}," + R"({"name": "Controller", "components": [)" +
                                probe("controller", R"(, "wakeInAwake": "Level/Level_1")") + "]}," +
                                R"({"name": "Door", "components": [)" +
                                probe("door", R"(, "wakeInEnable": "Prefab/Guard")") + "]}]}"},
      {"Level/Level_1.json", R"({"name": "Level", "children": [)"
                             R"({"name": "A", "components": [)" +
                                 probe("enemyA") + "]}," + R"({"name": "B", "components": [)" + probe("enemyB") +
                                 "]}]}"},
      {"Prefab/Guard.json", R"({"name": "Guard", "components": [)" + probe("guard") + "]}"},
  });
  world.LoadSceneNow("Level");
  // The expected list ends with the Starts, so the world runs one frame before the comparison.
  world.Frame(0.02);
  // The streamed front() is evaluated only when the assertion fails, that is, when there is at
  // least one error.
  ASSERT_TRUE(errors.empty()) << errors.front();
  // The whole scene is awake and enabled before the first Start, and the Starts follow the order in which
  // the behaviours became live: the controller's OnEnable comes before every enemy's Start, its Start
  // after them; what an OnEnable wakes starts after the one that woke it.
  EXPECT_EQ(g_order,
            (std::vector<std::string>{"registry.Awake", "registry.OnEnable",                                  //
                                      "controller.Awake", "enemyA.Awake", "enemyA.OnEnable", "enemyB.Awake",  //
                                      "enemyB.OnEnable", "controller.OnEnable",                               //
                                      "door.Awake", "door.OnEnable", "guard.Awake", "guard.OnEnable",         //
                                      "registry.Start", "enemyA.Start", "enemyB.Start", "controller.Start",   //
                                      "door.Start", "guard.Start"}));
}

}  // namespace
}  // namespace templates_test
