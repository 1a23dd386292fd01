#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/editor/ComponentFields.h"
#include "game/editor/LevelDocument.h"

namespace Grimwick::Editor {

// The fields the side panel edits, a row each: those of a selected object's components as its file
// holds them, or, for a nested template, the fields its template sets and those the reference
// overrides; with nothing selected, the level's own (its time limit, its camera's zoom and bounds).
// The shapes, ranges and names come from each component's reader (ComponentFields). A row reads its
// value from the document and writes a change into a copy of the tree, so the caller can check the
// change against the level's build before it keeps it.
class ObjectFields {
 public:
  using Json = LevelDocument::Json;
  using Shape = ComponentFields::Shape;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  struct Row {
    std::size_t object = 0;               // the document's top-level object
    std::string child;                    // a template's child the component sits on ("Figure"), or ""
    std::string component;                // its type
    std::size_t componentIndex = kNone;   // in a plain object's "components"
    std::string field;
    int element = -1;                     // the number of a pair, or the choice of a list of names
    ComponentFields::Use use;
    bool reference = false;  // a nested template's field: changed through an override
    bool overridden = false;
    Json value;  // the whole field as it takes effect (the override's, or else the template's)
    std::string label;
  };

  // The rows of the document's object `index`; of the level itself for Count().
  static std::vector<Row> Rows(const LevelDocument& document, std::size_t index);

  // The row's value as the panel shows it.
  static std::string Text(const Row& row);
  // The whole field's value after one step up or down (×10 when coarse; the next name, the next tint),
  // or after typing `text`; false with `problem` when it is not a value of the row's shape and range.
  static bool Step(const Row& row, int direction, bool coarse, Json& value, std::string& problem);
  static bool Parse(const Row& row, const std::string& text, Json& value, std::string& problem);
  // Writes the whole field's `value` into `tree` (the document's root) where the row keeps it: the
  // object's own component, or the reference's overrides; false, writing nothing, when the overrides in
  // the file are not objects all the way down.
  static bool Write(Json& tree, const Row& row, const Json& value);
  // A reader's refusal in a designer's words, from the component on ("AIAttack.skills: an enemy needs at
  // least one skill"): the files and the path before it, and the line in a template file, say nothing
  // in the editor.
  static std::string ReaderWords(const std::string& problem);
  // Takes the reference's override of the row's field out of `tree`; false when there is none.
  static bool RemoveOverride(Json& tree, const Row& row);
};

}  // namespace Grimwick::Editor
