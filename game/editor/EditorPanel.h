#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/editor/ObjectFields.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Grimwick::Editor {

class LevelEditor;

// The editor's side panel, drawn with the engine's screen elements from its template: the level's name,
// the status, the palette (a row a kind), the fields of the selection (or of the level) and the reading
// problems and check findings (a row each), with the key help along the bottom. It shows what the editor
// holds; clicks on it are answered by the rows they land on. F2 (or a click on a field) gives it the
// keyboard: up and down walk the fields, left and right (or - and +) step one, Enter types a value or
// toggles, Backspace hands a field back to its template, Escape gives the keyboard back.
class EditorPanel {
 public:
  static constexpr float kWidth = 300;  // reference units, as in the panel's template
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void Build();
  void SetActive(bool active);
  // The panel's object, which a play-test keeps alive across its scene.
  engine::GameObject* Root() const { return _root.Get(); }
  // Shows the editor's state; `viewProblems` are those found building the level's picture.
  void Refresh(const LevelEditor& editor, const std::vector<std::string>& viewProblems);

  // The panel's keys, while it has the keyboard (and F2, which gives it the keyboard); false when the
  // editor's own keys should run this frame.
  bool HandleKeys(LevelEditor& editor);
  // A click on a field row (focus, toggle, or type), or a wheel notch over one (a step); false when the
  // point is on no field.
  bool Click(LevelEditor& editor, engine::Vector2 screen);
  bool Wheel(LevelEditor& editor, engine::Vector2 screen, int direction);
  bool focused() const { return _focused; }
  bool typing() const { return _typing; }
  const std::vector<ObjectFields::Row>& fields() const { return _fields; }
  std::size_t focusedField() const { return _field; }

  // Whether a screen point lies over the panel.
  bool Contains(engine::Vector2 screen) const;
  // The palette row (a kind) or the finding (an index into the editor's findings) under a screen point,
  // or kNone.
  std::size_t KindAt(engine::Vector2 screen) const;
  std::size_t FindingAt(engine::Vector2 screen, std::size_t findings) const;

 private:
  struct FieldView {
    engine::Image* back = nullptr;
    engine::Text* label = nullptr;
    engine::Text* value = nullptr;
  };
  void BuildFieldViews();
  void ShowFields();
  std::size_t FieldAt(engine::Vector2 screen, bool& onValue) const;
  void Focus(std::size_t field);
  void StepField(LevelEditor& editor, int direction, bool coarse);
  void Commit(LevelEditor& editor, const ObjectFields::Json& value);
  void TypeDone(LevelEditor& editor);
  void RemoveOverride(LevelEditor& editor);

  engine::Ref<engine::GameObject> _root;
  engine::Text* _fieldsText = nullptr;
  std::vector<FieldView> _fieldViews;
  std::vector<ObjectFields::Row> _fields;
  // What the rows were read for: the selection and its fields as they were.
  std::size_t _fieldsFor = kNone;
  ObjectFields::Json _fieldsSource;
  std::size_t _field = 0;  // the focused row
  std::size_t _firstShown = 0;
  bool _focused = false;
  bool _typing = false;
  std::string _typed;
  std::string _shownStatus;
  std::size_t _shownCounts[3] = {kNone, kNone, kNone};
  engine::Text* _title = nullptr;
  engine::Text* _statusText = nullptr;
  engine::Text* _paletteText = nullptr;
  engine::Text* _problemText = nullptr;
  engine::Text* _keysText = nullptr;
  std::vector<engine::Text*> _rows;  // the palette, a kind a row
  std::vector<engine::Text*> _findingRows;
  std::size_t _readingRows = 0;  // rows above the findings, taken by problems reading the file
};

}  // namespace Grimwick::Editor
