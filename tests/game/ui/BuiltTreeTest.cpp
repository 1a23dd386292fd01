/*
 * Guards screen templates against unintended change by writing each built screen out as text and
 * comparing it with a recorded file. The fixture wraps every registered component factory, so
 * instantiating a template also collects the raw fields each component was read from. Once the
 * tree is complete, references in those records are rewritten as paths from the root, and the
 * objects are printed parent before child with their components below them. The wrappers write
 * into the fixture, so they must be taken out again before it goes away.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldReader.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateBuild.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using engine::GameObject;

// What a screen template builds, written out object by object: names, flags and transforms, and every
// component with the field values it was read from (references written as the object they resolve to).
// A template that is split into nested templates must build exactly the same text. Regenerate the
// expected files with GRIMWICK_UPDATE_GOLDEN=1 only when a screen is meant to change.
class BuiltTreeTest : public uitest::UiTest {
 protected:
  // One component as the factory saw it: the object it was put on, its registered name and its
  // fields before any rewriting.
  struct Read {
    engine::Ref<GameObject> owner;
    std::string type;
    nlohmann::json record;
  };

  // Each original factory is copied before its name is registered again. The wrapper calls that
  // copy; looking the name up at call time would find the wrapper itself and never end.
  BuiltTreeTest() {
    for (const std::string& name : engine::ComponentRegistry::Names()) {
      engine::ComponentRegistry::Factory original = *engine::ComponentRegistry::Find(name);
      _originals.emplace_back(name, original);
      engine::ComponentRegistry::Register(
          name, [this, name, original](GameObject& owner, engine::FieldReader& fields) -> engine::Component* {
            _reads.push_back(Read{engine::Ref<GameObject>(&owner), name, fields.Raw()});
            return original(owner, fields);
          });
    }
  }
  // The wrappers hold a pointer to this fixture, so leaving them registered would have later tests
  // write into a destroyed object.
  ~BuiltTreeTest() override {
    for (const auto& [name, factory] : _originals) engine::ComponentRegistry::Register(name, factory);
  }

  // Builds the path from the object upwards, leaving the root's own name out: a BtnOk in a Panel
  // under the root gives "Panel/BtnOk", and the root itself gives ".".
  static std::string PathOf(const GameObject* object, const GameObject* root) {
    std::string path;
    for (const GameObject* o = object; o && o != root; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) {
      path = path.empty() ? o->name() : o->name() + "/" + path;
    }
    return path.empty() ? "." : path;
  }

  // A reference written against the tree's root or against a nested template's root names the same object
  // when it resolves, from the owner's nearest ancestor on, to the same place.
  static std::string Resolve(GameObject* owner, GameObject* root, const std::string& path) {
    // The nearest scope that resolves the path wins, and the search ends at the root. A path found
    // nowhere is printed as unresolved, so a broken reference shows up as a difference in the
    // text.
    for (GameObject* scope = owner; scope; scope = scope->transform().parent() ? scope->transform().parent()->gameObject() : nullptr) {
      if (GameObject* target = engine::TemplateBuild::FindByPath(owner, scope, path)) return PathOf(target, root);
      if (scope == root) break;
    }
    return "<unresolved " + path + ">";
  }

  // Rewrites the record in place at every depth. The "type" key is dropped because Dump already
  // prints the component's name in front of the record.
  static void Normalise(nlohmann::json& value, GameObject* owner, GameObject* root) {
    if (value.is_object()) {
      if (auto ref = value.find("ref"); ref != value.end() && ref->is_string()) {
        *ref = Resolve(owner, root, ref->get<std::string>());
      }
      value.erase("type");
      for (auto& item : value) Normalise(item, owner, root);
    } else if (value.is_array()) {
      for (auto& item : value) Normalise(item, owner, root);
    }
  }

  static void Walk(const GameObject* object, const GameObject* root, std::map<const GameObject*, std::vector<std::string>>& components,
                   std::ostringstream& out) {
    const auto& t = object->transform();
    // Numbers are printed with the stream's default six significant digits, so a smaller
    // difference in a transform doesn't show.
    out << PathOf(object, root) << " active=" << object->activeSelf() << " tag=" << object->tag()
        << " layer=" << object->layer() << " pos=" << t.localPosition().x << "," << t.localPosition().y
        << " rot=" << t.localRotationZ() << " scale=" << t.localScale().x << "," << t.localScale().y << "\n";
    for (const std::string& line : components[object]) out << "  " << line << "\n";
    for (engine::Transform* child : t.Children()) Walk(child->gameObject(), root, components, out);
  }

  std::string Dump(const std::string& templatePath) {
    // Without this, the records of the screen dumped before would still be in the list, with
    // owners that have been destroyed.
    _reads.clear();
    GameObject* root = engine::Template::Load(templatePath)->Instantiate();
    std::map<const GameObject*, std::vector<std::string>> components;
    // Done only after the whole tree is built, since a field may refer to an object that is
    // created after its owner. Records keep their build order, so a changed component order is a
    // difference too.
    for (Read& read : _reads) {
      GameObject* owner = read.owner.Get();
      Normalise(read.record, owner, root);
      components[owner].push_back(read.type + " " + read.record.dump());
    }
    std::ostringstream out;
    Walk(root, root, components, out);
    GameObject::DestroyImmediate(root);
    return out.str();
  }

  std::vector<std::pair<std::string, engine::ComponentRegistry::Factory>> _originals;
  std::vector<Read> _reads;
};

TEST_F(BuiltTreeTest, ScreensBuildTheSameObjectsAsTheirRecordedTrees) {
  const std::pair<const char*, const char*> screens[] = {{"Prefab/Ui/PopupWeapon/PopupWeapon", "PopupWeapon.txt"},
                                                         {"Prefab/Ui/PopupPause", "PopupPause.txt"},
                                                         {"Prefab/Ui/PopupSettings", "PopupSettings.txt"}};
  const std::string folder = std::string(GRIMWICK_CONTENT_DIR) + "/../tests/game/ui/golden/";
  // Only the variable's presence counts, so even a value of 0 rewrites the files, and nothing is
  // compared in that run.
  const bool update = std::getenv("GRIMWICK_UPDATE_GOLDEN") != nullptr;
  for (const auto& [path, file] : screens) {
    SCOPED_TRACE(path);
    const std::string built = Dump(path);
    if (update) {
      std::ofstream(folder + file) << built;
      continue;
    }
    std::ifstream in(folder + file);
    ASSERT_TRUE(in) << "no recorded tree " << folder + file;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(built, expected.str());
  }
}

}  // namespace
