#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonFieldProbe.h"

namespace Grimwick::Editor {

// What a component's own template reader makes of its fields: their shapes, ranges and names, found by
// running that reader over a record of the component (on an object that never wakes), so the editor
// offers and checks exactly what the game reads, with no second list to keep in step.
class ComponentFields {
 public:
  using Use = engine::JsonFieldProbe::Use;
  using Shape = engine::JsonFieldProbe::Shape;

  // The top-level fields the reader of `type` asks for when it reads `record` (its references left out:
  // they cannot be read outside a build, and the panel does not edit them). Cached by type and by the
  // record's field names. Empty for a type nobody registered.
  static const std::vector<Use>& Of(const std::string& type, const nlohmann::ordered_json& record);
  // The use of `field` among them, or null.
  static const Use* Find(const std::string& type, const nlohmann::ordered_json& record, const std::string& field);
  // Whether the panel edits a field of this shape.
  static bool Editable(Shape shape);
};

}  // namespace Grimwick::Editor
