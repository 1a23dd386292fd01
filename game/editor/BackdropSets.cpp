/*
 * Recognises which painted set a level's backdrops belong to and moves the level on to the next
 * one. Current reads the set from the first matching backdrop picture; Next builds on that answer,
 * edits a snapshot and restores it into the document in one step. Both rely on the same walk over
 * components and on picture names of the form prefix, layer, underscore, set.
 */
#include "game/editor/BackdropSets.h"

#include <cstddef>
#include <string_view>

namespace Grimwick::Editor {

namespace {

// A component's text field, or "" when it is missing or not text: json::value would throw on a hostile
// file's number.
std::string TextOf(const LevelDocument::Json& component, const char* key) {
  const auto it = component.find(key);
  return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
}

struct Set {
  const char* name;
  const char* background;  // the camera's
  const char* farBase;
  const char* nearBase;
};

constexpr Set kSets[] = {{"day", "#dff1fb", "#a8c4d8", "#7f99ad"},
                         {"dusk", "#f3a35f", "#bf98aa", "#9d7a93"},
                         {"night", "#263766", "#8893b8", "#6b77a0"}};
constexpr std::string_view kPrefix = "Backdrop/";

// "Backdrop/Far_dusk" → layer "Far", set index of "dusk"; false for any other picture.
bool Split(const std::string& picture, std::string& layer, std::size_t& set) {
  if (picture.rfind(kPrefix, 0) != 0) return false;
  // The last underscore splits the name, so a layer may contain one itself:
  // "Backdrop/Far_Low_dusk" gives layer "Far_Low" and set "dusk".
  const std::size_t underscore = picture.rfind('_');
  if (underscore == std::string::npos || underscore < kPrefix.size()) return false;
  layer = picture.substr(kPrefix.size(), underscore - kPrefix.size());
  const std::string name = picture.substr(underscore + 1);
  for (std::size_t i = 0; i < std::size(kSets); ++i) {
    if (name == kSets[i].name) {
      set = i;
      return true;
    }
  }
  return false;
}

// Visits the components of the root's direct children only, skipping entries of the wrong type.
// The indices passed on are positions in the original arrays, skipped entries included, so a
// visitor can find the same component in a copy of the document.
template <class F>
void ForEachComponent(const LevelDocument::Json& root, F&& visit) {
  const auto children = root.find("children");
  if (children == root.end() || !children->is_array()) return;
  for (std::size_t i = 0; i < children->size(); ++i) {
    const auto& object = (*children)[i];
    if (!object.is_object()) continue;
    const auto components = object.find("components");
    if (components == object.end() || !components->is_array()) continue;
    for (std::size_t k = 0; k < components->size(); ++k) {
      if ((*components)[k].is_object()) visit(i, k, (*components)[k]);
    }
  }
}

}  // namespace

std::string BackdropSets::Current(const LevelDocument& document) {
  std::string found;
  ForEachComponent(document.Root(), [&found](std::size_t, std::size_t, const LevelDocument::Json& component) {
    std::string layer;
    std::size_t set = 0;
    // The walk cannot stop early, so the check for an empty result is what lets the first match
    // win.
    if (found.empty() && TextOf(component, "type") == "LevelBackdrop" &&
        Split(TextOf(component, "picture"), layer, set)) {
      found = kSets[set].name;
    }
  });
  return found;
}

bool BackdropSets::Next(LevelDocument& document) {
  const std::string current = Current(document);
  if (current.empty()) return false;
  std::size_t next = 0;
  for (std::size_t i = 0; i < std::size(kSets); ++i) {
    // Wraps round: night is index 2, and (2 + 1) % 3 is 0, which is day.
    if (current == kSets[i].name) next = (i + 1) % std::size(kSets);
  }
  const Set& set = kSets[next];
  LevelDocument::Json root = document.Snapshot();
  // Reads from the document and writes to the snapshot, so the tree being walked does not change
  // under the walk.
  ForEachComponent(document.Root(), [&root, &set](std::size_t i, std::size_t k, const LevelDocument::Json& component) {
    LevelDocument::Json& target = root["children"][i]["components"][k];
    const std::string type = TextOf(component, "type");
    if (type == "Camera2D" && component.contains("background")) target["background"] = set.background;
    std::string layer;
    std::size_t was = 0;
    // The old set index is not used: in a level with mixed sets, every recognised backdrop ends up
    // in the same new one.
    if (type != "LevelBackdrop" || !Split(TextOf(component, "picture"), layer, was)) return;
    target["picture"] = std::string(kPrefix) + layer + "_" + set.name;
    // A colour is replaced only where one was already written, and layers other than Far and Near
    // keep theirs.
    if (component.contains("baseColor")) {
      if (layer == "Far") target["baseColor"] = set.farBase;
      if (layer == "Near") target["baseColor"] = set.nearBase;
    }
  });
  document.Restore(root);
  return true;
}

}  // namespace Grimwick::Editor
