/*
 * Covers the normal life of templates: building a tree of objects, merging overrides into nested
 * templates, waking the copy, caching, and resolving resource paths. Load hands out a shared,
 * constant template, and each Instantiate makes a separate tree from it. The tests look into that
 * tree by child path and compare the probes' fields and references with the fixture content. The
 * global g_awake shows what woke, in which order and with which references already set.
 */
#include <gtest/gtest.h>

#include "engine/templates/Template.h"
#include "tests/engine/templates/TemplateTestSupport.h"

namespace templates_test {
namespace {

using namespace engine;

using TemplateTest = TemplateFixture;

// The path starts below `object`, with names separated by slashes. Null for a path that leads
// nowhere lets a test assert on it before using the object.
GameObject* Child(GameObject* object, const std::string& path) {
  Transform* found = object->transform().Find(path);
  return found ? found->gameObject() : nullptr;
}

TEST_F(TemplateTest, BuildsTheTreeWithFieldsAndWakesWithReferencesResolved) {
  const Template* fighter = Template::Load("Prefab/Fighter");
  ASSERT_NE(fighter, nullptr);
  GameObject* root = fighter->Instantiate();

  EXPECT_EQ(root->name(), "Fighter");
  EXPECT_EQ(root->tag(), "Enemy");
  EXPECT_TRUE(root->activeInHierarchy());
  EXPECT_EQ(root->transform().localPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(root->transform().localScale(), Vector3(-1, 1, 1));
  GameObject* arm = Child(root, "Body/Arm");
  GameObject* weapon = Child(root, "Weapon");
  // Both are dereferenced below, so a missing child has to end the test here.
  ASSERT_TRUE(arm && weapon);
  EXPECT_FLOAT_EQ(arm->transform().localRotationZ(), 90);
  EXPECT_FALSE(weapon->activeSelf()) << "a child's own active flag is kept";

  auto* probe = root->GetComponent<Probe>();
  auto* armProbe = arm->GetComponent<Probe>();
  EXPECT_FLOAT_EQ(probe->speed, 1.5f);
  EXPECT_EQ(probe->target.Get(), arm);
  EXPECT_EQ(probe->peer.Get(), armProbe);
  // "../../Weapon" climbs from the arm's own object, not from the root.
  EXPECT_EQ(armProbe->target.Get(), weapon);
  ASSERT_EQ(armProbe->list.size(), 2u);
  EXPECT_EQ(armProbe->list[0].Get(), root) << "\"\" is the copy's root";
  EXPECT_EQ(armProbe->list[1].Get(), Child(root, "Body"));

  // Awake ran only once everything was in place, and never for the switched-off weapon.
  std::vector<std::string> expected = {"fighter target=Arm peer=arm", "arm target=Weapon"};
  // Exactly two entries, the parent before its descendant. The "target=" part was written during
  // Awake, which proves that the references were set by then.
  EXPECT_EQ(g_awake, expected);
}

TEST_F(TemplateTest, TwoCopiesAreIndependent) {
  const Template* fighter = Template::Load("Prefab/Fighter");
  GameObject* a = fighter->Instantiate();
  GameObject* b = fighter->Instantiate();
  ASSERT_NE(a, b);
  // References are resolved per copy: each target lies in the copy's own tree, not in the template
  // or in the other copy.
  EXPECT_EQ(a->GetComponent<Probe>()->target.Get(), Child(a, "Body/Arm"));
  EXPECT_EQ(b->GetComponent<Probe>()->target.Get(), Child(b, "Body/Arm"));
  a->GetComponent<Probe>()->speed = 9;
  EXPECT_FLOAT_EQ(b->GetComponent<Probe>()->speed, 1.5f);
  GameObject::DestroyImmediate(a);
  EXPECT_TRUE(b->GetComponent<Probe>()->target) << "destroying one copy leaves the other intact";
}

TEST_F(TemplateTest, NestedTemplatesMergeOverrides) {
  GameObject* squad = Template::Load("Prefab/Squad")->Instantiate();
  GameObject* first = Child(squad, "First");
  GameObject* second = Child(squad, "Second");
  ASSERT_TRUE(first && second);

  EXPECT_EQ(first->tag(), "Enemy");
  // "First" shows the nested template unchanged, while "Second" carries the overrides. Comparing
  // the two proves that overrides touch one instance and not the shared template.
  EXPECT_EQ(first->transform().localPosition(), Vector3(1, 2, 0)) << "the nested template's own position stays";
  EXPECT_EQ(second->tag(), "Boss");
  EXPECT_EQ(second->transform().localPosition(), Vector3(3, 0, 0));
  EXPECT_EQ(second->transform().localScale(), Vector3(-1, 1, 1)) << "fields the instance leaves alone stay";

  auto* secondProbe = second->GetComponent<Probe>();
  EXPECT_FLOAT_EQ(secondProbe->speed, 4);
  EXPECT_EQ(secondProbe->label, "fighter") << "an override merges into the component, it does not replace it";
  EXPECT_EQ(secondProbe->target.Get(), Child(second, "Body/Arm")) << "nested paths start at the nested root";
  EXPECT_EQ(Child(second, "Body/Arm")->GetComponent<Probe>()->label, "big arm");
  EXPECT_TRUE(Child(second, "Weapon")->activeSelf());
  EXPECT_FALSE(Child(first, "Weapon")->activeSelf());
  EXPECT_FLOAT_EQ(first->GetComponent<Probe>()->speed, 1.5f);
  // A reference from the outer template can point at the root of a nested instance.
  EXPECT_EQ(squad->GetComponent<Probe>()->target.Get(), second);
}

TEST_F(TemplateTest, OverridesReachThroughTwoLevelsOfNesting) {
  GameObject* platoon = Template::Load("Prefab/Platoon")->Instantiate();
  // The platoon nests a squad as "Alpha", which in turn nests a fighter as "Second". The label
  // comes from the platoon's override, the speed of 4 and the tag from the squad's, so the two
  // layers are merged field by field and the outer one does not discard the inner.
  GameObject* second = Child(platoon, "Alpha/Second");
  ASSERT_NE(second, nullptr);
  auto* probe = second->GetComponent<Probe>();
  EXPECT_EQ(probe->label, "alpha boss");
  EXPECT_FLOAT_EQ(probe->speed, 4) << "the inner override still applies";
  EXPECT_EQ(second->tag(), "Boss");
}

TEST_F(TemplateTest, RootActiveFlagAndParentAreHonoured) {
  GameObject* holder = GameObject::Create("Holder");
  GameObject* sleeper = Template::Load("Prefab/Sleeper")->Instantiate(&holder->transform());
  EXPECT_EQ(sleeper->transform().parent(), &holder->transform());
  EXPECT_FALSE(sleeper->activeSelf());
  // A copy whose root is switched off does not wake when it is made; its Awake runs within the
  // first SetActive(true).
  EXPECT_TRUE(g_awake.empty());
  sleeper->SetActive(true);
  EXPECT_EQ(g_awake, std::vector<std::string>{"sleeper"});
}

TEST_F(TemplateTest, ReferencesOfAComponentDestroyedDuringTheBuildAreDropped) {
  // A factory that removes an object built earlier in the same copy, whose probe still waits for its
  // reference: resolving must not write into the freed component.
  UseScratch({{"Prefab/Run.json", R"({"children": [{"name": "Doomed", "components": [{"type": "TestProbe", "target": {"ref": ""}}]},
                                                   {"name": "Killer", "components": [{"type": "TestKiller"}]}]})"}});
  GameObject* killerRoot = nullptr;
  // Children are built in order, so "Doomed" exists when this factory runs for "Killer". The owner
  // is already attached to its parent, which is how the factory reaches the sibling.
  ComponentRegistry::Register("TestKiller", [&killerRoot](GameObject& owner, FieldReader&) -> Component* {
    killerRoot = owner.transform().parent()->gameObject();
    GameObject::DestroyImmediate(killerRoot->transform().Find("Doomed")->gameObject());
    return owner.AddComponent<Other>();
  });
  GameObject* root = Template::Load("Prefab/Run")->Instantiate();
  // The parent seen during the build is the finished copy's root, so the copy survived the removal
  // of one of its children.
  EXPECT_EQ(root, killerRoot);
  EXPECT_EQ(root->transform().Find("Doomed"), nullptr);
  EXPECT_NE(root->transform().Find("Killer"), nullptr);
}

TEST_F(TemplateTest, CacheGivesTheSameObjectUntilCleared) {
  const Template* a = Template::Load("Prefab/Fighter");
  EXPECT_EQ(a, Template::Load("Prefab/Fighter"));
  EXPECT_EQ(a->Path(), "Prefab/Fighter");
  EXPECT_EQ(Template::Load("Prefab/Nothing"), nullptr);
  AssetCache::Clear();
  const Template* b = Template::Load("Prefab/Fighter");
  // The old template is still alive after the clear, so the new one cannot have been given the
  // same address.
  EXPECT_NE(a, b);
  EXPECT_NE(a->Instantiate(), nullptr) << "a template handed out before the clear still works";
}

TEST_F(TemplateTest, ResourcePathsStayInsideTheContentFolder) {
  std::string text;
  EXPECT_TRUE(Resources::LoadText("Data/Sample", text));
  EXPECT_EQ(text, "{\"weaponDetails\": []}\n");
  EXPECT_TRUE(Resources::LoadText("Data/Notes", text));
  EXPECT_EQ(text, "plain text\n");
  EXPECT_FALSE(Resources::LoadText("Data/Missing", text));
  // The extensions are tried against the same path: there is no Fighter.wav, so the .json file is
  // the one found.
  EXPECT_EQ(Resources::Locate("Prefab/Fighter", {".wav", ".json"}), FixtureRoot() + "/Prefab/Fighter.json");

  // "Data/../../x" goes one folder down and two up, ending above the content folder. "Data/.."
  // only gets back to the folder itself and is refused as well. Both entry points must throw,
  // where a path that is merely missing gives false or null.
  for (const char* bad : {"/etc/passwd", "../content/x", "Data/../../x", "..", "Data/..", ""}) {
    EXPECT_THROW(Resources::LoadText(bad, text), ResourcePathError) << bad;
    EXPECT_THROW(Template::Load(bad), ResourcePathError) << bad;
  }
  try {
    Resources::Locate("Data/../../secret", {".txt"});
    ADD_FAILURE();
  } catch (const ResourcePathError& e) {
    // The message has to repeat the path as the caller wrote it, not a shortened form, so that it
    // can be found in the data.
    EXPECT_NE(std::string(e.what()).find("Data/../../secret"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace templates_test
