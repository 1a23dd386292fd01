/*
 * Fills the editor's side panel and turns keys, clicks and wheel steps on its field rows into
 * edits of the level. Build finds the template's texts and adds the rows; Refresh then copies the
 * editor's state into them, reading _fields again when the selection or its fields changed. The
 * input methods share _field, _firstShown, _focused and _typing, which ShowFields draws. An edit
 * is made on a snapshot of the document and handed to LevelEditor::ApplyTree, so the panel does
 * not write to the document itself.
 */
#include "game/editor/EditorPanel.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/core/ColorText.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/templates/Template.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/PlaceableKinds.h"

namespace Grimwick::Editor {

namespace {

using engine::Input;
using engine::KeyCode;

constexpr std::size_t kListedProblems = 4;
constexpr std::size_t kPaletteRows = 7;  // two columns of kinds
constexpr float kRowHeight = 20;  // reference units
constexpr float kFindingHeight = 35;  // two lines
// The rows are a window on a list that may be longer; _firstShown is the index of the field in the
// top row.
constexpr std::size_t kShownFields = 13;
constexpr float kFieldHeight = 22;
constexpr float kValueWidth = 96;
constexpr engine::Color kRowColor{0.81f, 0.85f, 0.86f, 1};
constexpr engine::Color kChosenRowColor{1, 0.84f, 0.31f, 1};
constexpr engine::Color kOverriddenColor{1, 0.84f, 0.31f, 1};
constexpr engine::Color kTemplateValueColor{0.62f, 0.67f, 0.70f, 1};
constexpr engine::Color kNoBack{0, 0, 0, 0};
constexpr engine::Color kFocusBack{0.22f, 0.30f, 0.44f, 1};
constexpr engine::Color kIdleFocusBack{0.16f, 0.19f, 0.25f, 1};
constexpr engine::Color kTypingBack{0.05f, 0.05f, 0.06f, 1};

const char* const kEditorKeys =
    "arrows/right-drag: camera  Q/E/wheel: zoom  click/Tab: select  drag: move (Shift free)  Ctrl+arrows: nudge  "
    "Backspace: delete  Ctrl+D: duplicate  Ctrl+Z/Y: undo/redo  1-9,0,P: kind  Enter: place  Ctrl+S: save  "
    "Ctrl+A/K: select all/kind  B: backdrop  F5: play-test  F6: bot check  F2: fields";
// Plain text that nothing ties to HandleKeys: a key changed there has to be changed here as well.
const char* const kFieldKeys =
    "up/down: field  left/right, -/+, wheel: step (Shift: x10)  Enter: type a value, or toggle  "
    "Backspace: back to the template's value  Ctrl+Z/Y: undo/redo  Escape/F2: back to the level";

bool Ctrl() { return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl); }
bool Shift() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }

// Copies the anchors and pivot of `like`, so `at` is measured the way like->position is and a row
// can be placed by an offset from its header. This needs both objects under the same parent, as
// the rows built below are.
engine::RectTransform* Place(engine::GameObject* object, const engine::RectTransform* like, engine::Vector2 at,
                             engine::Vector2 size) {
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = like->anchorMin;
  rect->anchorMax = like->anchorMax;
  rect->pivot = like->pivot;
  rect->position = at;
  rect->size = size;
  return rect;
}

// Null when the panel, the path or the Text on it is missing, so a template without one of the
// texts loses only that part of the panel.
engine::Text* TextAt(engine::GameObject* panel, const char* path) {
  engine::Transform* found = panel ? panel->transform().Find(path) : nullptr;
  return found ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
}

const LevelDocument::Json* MemberOf(const LevelDocument::Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Missing from both counts as the same, by way of two null pointers. Present in only one counts as
// a change, so an object's first override is noticed.
bool SameMember(const LevelDocument::Json& a, const LevelDocument::Json& b, const char* key) {
  const LevelDocument::Json* x = MemberOf(a, key);
  const LevelDocument::Json* y = MemberOf(b, key);
  return x == y || (x && y && *x == *y);
}

// What the field rows of the selection (or of the level: its own parts) are read from; a move changes
// none of it.
bool SameObjectFields(const LevelDocument::Json& a, const LevelDocument::Json& b) {
  return SameMember(a, b, "template") && SameMember(a, b, "components") && SameMember(a, b, "overrides");
}

// A copy, kept by Refresh to compare with later. An index past the objects stands for the level
// itself: the result is then an array of the objects that are not placeable, in document order,
// which SameFields relies on when it pairs them by position.
LevelDocument::Json FieldsSource(const LevelDocument& document, std::size_t selected) {
  if (selected < document.Count()) return document.Object(selected);
  LevelDocument::Json parts = LevelDocument::Json::array();
  for (std::size_t i = 0; i < document.Count(); ++i) {
    if (!document.Placeable(i)) parts.push_back(document.Object(i));
  }
  return parts;
}

// Compares in place instead of building a new FieldsSource, as Refresh asks this each time the
// selection is unchanged. k counts only the objects that are not placeable: in a document of part,
// enemy, part, the object at index 2 is compared with source[1].
bool SameFields(const LevelDocument& document, std::size_t selected, const LevelDocument::Json& source) {
  if (selected < document.Count()) return SameObjectFields(document.Object(selected), source);
  std::size_t k = 0;
  for (std::size_t i = 0; i < document.Count(); ++i) {
    if (document.Placeable(i)) continue;
    if (k >= source.size() || !SameObjectFields(document.Object(i), source[k])) return false;
    ++k;
  }
  // Catches parts removed from the end, which the loop has no object left to compare with.
  return k == source.size();
}

bool Over(const engine::Text* text, engine::Vector2 screen) {
  return text->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect().Contains(screen);
}

}  // namespace

// If the template does not load, `built` is null, the text pointers are null and the row lists
// stay empty. The other methods test those pointers or loop over the empty lists, so they still
// run, with nothing to show.
void EditorPanel::Build() {
  const engine::Template* panel = engine::Template::Load("Prefab/Editor/EditorPanel");
  engine::GameObject* built = panel ? panel->Instantiate() : nullptr;
  _root = built;
  _title = TextAt(built, "Side/Title");
  _statusText = TextAt(built, "Side/Status");
  _paletteText = TextAt(built, "Side/Palette");
  _problemText = TextAt(built, "Side/Problems");
  _keysText = TextAt(built, "Help/Keys");
  // One row a kind, each its own text, so a click finds its row by the row's own rectangle.
  if (_paletteText) {
    engine::Transform* side = &_paletteText->gameObject()->transform();
    const engine::RectTransform* header = _paletteText->gameObject()->GetComponent<engine::RectTransform>();
    for (std::size_t i = 0; i < PlaceableKinds::All().size(); ++i) {
      engine::GameObject* row = engine::GameObject::Create("Kind" + std::to_string(i), side->parent());
      const float column = (header->size.x - 8) / 2;
      // The first column fills downwards before the second: with 7 rows, kind 9 gets down = 2 and
      // across = 1. The + 1 in the position below leaves the header its own line. KindAt returns
      // an index into _rows, so the rows must keep the order of PlaceableKinds::All().
      const std::size_t down = i % kPaletteRows;
      const std::size_t across = i / kPaletteRows;
      Place(row, header,
            {header->position.x + 8 + column * static_cast<float>(across),
             header->position.y + kRowHeight * static_cast<float>(down + 1)},
            {column, kRowHeight});
      engine::Text* text = row->AddComponent<engine::Text>();
      text->fontSize = _paletteText->fontSize;
      text->alignment = engine::Text::Alignment::Left;
      text->raycastTarget = false;
      // Shows the number key of the first ten kinds: index 0 shows 1, and index 9 shows 0, since
      // (9 + 1) % 10 is 0. Later kinds get spaces instead.
      const std::string key = i < 10 ? std::to_string((i + 1) % 10) + "  " : "    ";
      text->text = key + PlaceableKinds::All()[i].label;
      text->bestFit = true;
      text->minFontSize = 11;
      _rows.push_back(text);
    }
  }
  if (_problemText) {
    engine::Transform* side = _problemText->gameObject()->transform().parent();
    const engine::RectTransform* area = _problemText->gameObject()->GetComponent<engine::RectTransform>();
    for (std::size_t i = 0; i < kListedProblems; ++i) {
      engine::GameObject* row = engine::GameObject::Create("Finding" + std::to_string(i), side);
      // The first row lies exactly where _problemText is. That text only lends its place, width,
      // font size and colour, and Refresh empties it so that it does not show through the row.
      Place(row, area, {area->position.x, area->position.y + kFindingHeight * static_cast<float>(i)},
            {area->size.x, kFindingHeight});
      engine::Text* text = row->AddComponent<engine::Text>();
      text->fontSize = _problemText->fontSize;
      text->color = _problemText->color;
      text->alignment = engine::Text::Alignment::Left;
      text->raycastTarget = false;
      text->bestFit = true;
      text->minFontSize = 10;
      _findingRows.push_back(text);
    }
  }
  _fieldsText = TextAt(built, "Side/Fields");
  BuildFieldViews();
  if (_keysText) {
    _keysText->text = kEditorKeys;
    _keysText->bestFit = true;
    _keysText->minFontSize = 10;
  }
}

// A row a field: its name on the left, its value on the right, over a background that marks the focus.
void EditorPanel::BuildFieldViews() {
  if (!_fieldsText) return;
  engine::Transform* side = _fieldsText->gameObject()->transform().parent();
  const engine::RectTransform* header = _fieldsText->gameObject()->GetComponent<engine::RectTransform>();
  for (std::size_t i = 0; i < kShownFields; ++i) {
    engine::GameObject* row = engine::GameObject::Create("Field" + std::to_string(i), side);
    // Unlike the finding rows, these start below their header, 2 units under its lower edge,
    // because the header keeps a line of its own for the selected object's name and position.
    const engine::RectTransform* rect =
        Place(row, header, {header->position.x, header->position.y + header->size.y + 2 + kFieldHeight * static_cast<float>(i)},
              {header->size.x, kFieldHeight});
    FieldView view;
    view.back = row->AddComponent<engine::Image>();
    view.back->color = kNoBack;
    view.back->raycastTarget = false;
    // Anchors and pivot at zero make `at` an offset from the row's own corner, so label and value
    // follow the row wherever it is placed.
    auto text = [&](const char* name, engine::Vector2 at, engine::Vector2 size, engine::Text::Alignment alignment) {
      engine::GameObject* part = engine::GameObject::Create(name, &row->transform());
      auto* partRect = part->AddComponent<engine::RectTransform>();
      partRect->anchorMin = {0, 0};
      partRect->anchorMax = {0, 0};
      partRect->pivot = {0, 0};
      partRect->position = at;
      partRect->size = size;
      engine::Text* t = part->AddComponent<engine::Text>();
      t->fontSize = 14;
      t->alignment = alignment;
      t->wrap = false;
      t->bestFit = true;
      t->minFontSize = 10;
      t->raycastTarget = false;
      return t;
    };
    // The two parts share the row without touching: in a row 300 units wide the label runs from 4
    // to 200 and the value from 202 to 298.
    view.label = text("Label", {4, 0}, {rect->size.x - kValueWidth - 8, kFieldHeight}, engine::Text::Alignment::Left);
    view.value = text("Value", {rect->size.x - kValueWidth - 2, 0}, {kValueWidth, kFieldHeight},
                      engine::Text::Alignment::Right);
    _fieldViews.push_back(view);
  }
}

void EditorPanel::SetActive(bool active) {
  if (_root) _root->SetActive(active);
}

// Only x is tested, as the panel counts as a strip along the right edge over the whole height of
// the screen. kWidth is in reference units and the canvas factor turns it into pixels: at a factor
// of 2 the strip is twice kWidth pixels wide.
bool EditorPanel::Contains(engine::Vector2 screen) const {
  const float left = static_cast<float>(engine::Screen::width()) - kWidth * engine::CanvasScaler::Factor();
  return screen.x >= left;
}

std::size_t EditorPanel::KindAt(engine::Vector2 screen) const {
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    if (Over(_rows[i], screen)) return i;
  }
  return kNone;
}

// Rows and findings are numbered differently, because the reading problems take the first rows.
// With one such problem, row 2 is finding 1, and row 0 gives kNone. When the problems fill all the
// rows the loop does not run. _readingRows is set by Refresh, so the answer matches what was last
// drawn.
std::size_t EditorPanel::FindingAt(engine::Vector2 screen, std::size_t findings) const {
  for (std::size_t i = _readingRows; i < _findingRows.size() && i - _readingRows < findings; ++i) {
    if (Over(_findingRows[i], screen)) return i - _readingRows;
  }
  return kNone;
}

void EditorPanel::Refresh(const LevelEditor& editor, const std::vector<std::string>& viewProblems) {
  const LevelDocument& document = editor.document();
  if (_title) {
    const auto name = document.Root().find("name");
    _title->text = "EDIT  " + (name != document.Root().end() && name->is_string() ? name->get<std::string>() : "level");
  }
  // Written again only when something in it changed, so a drag's refresh allocates nothing here.
  const std::size_t counts[] = {document.Count(), editor.history().UndoSteps(), editor.history().RedoSteps()};
  if (_statusText && (editor.status() != _shownStatus || !std::equal(std::begin(counts), std::end(counts), _shownCounts))) {
    _shownStatus = editor.status();
    std::copy(std::begin(counts), std::end(counts), _shownCounts);
    std::ostringstream out;
    out << editor.status() << "\n" << counts[0] << " objects, " << counts[1] << " undo / " << counts[2] << " redo";
    _statusText->text = out.str();
  }
  if (_fieldsText) {
    // Written into a buffer of its own and copied into the text's (which keeps its room): a drag moves
    // the position every frame, and a frame allocates nothing.
    char line[160];
    if (editor.selected() < document.Count()) {
      const LevelDocument::Json& object = document.Object(editor.selected());
      const engine::Vector2 p = document.Position(editor.selected());
      const auto name = object.find("name");
      // Points into the document's own string rather than copying it, which holds because the
      // document does not change before the line is written.
      const char* named = name != object.end() && name->is_string() ? name->get_ref<const std::string&>().c_str() : "(unnamed)";
      const auto templ = object.find("template");
      const char* kind = "";
      if (templ != object.end() && templ->is_string()) {
        const std::string& path = templ->get_ref<const std::string&>();
        // Keeps what follows the last slash, so "Prefab/Enemy/Bat" gives "Bat"; a path without a
        // slash is used whole.
        kind = path.c_str() + (path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
      }
      // Both formats take the same four arguments; the second leaves out the brackets, and its
      // %.40s prints nothing for an empty kind. The precisions cap the name at 60 bytes and the
      // kind at 40, so long names leave room for the position.
      std::snprintf(line, sizeof line, *kind ? "%.60s (%.40s) at %g, %g" : "%.60s%.40s at %g, %g", named, kind,
                    static_cast<double>(p.x), static_cast<double>(p.y));
    } else {
      std::snprintf(line, sizeof line, "LEVEL (nothing selected)");
    }
    if (_fieldsText->text != line) _fieldsText->text.assign(line);
  }
  // The rows are read again when the selection or its fields changed, not while a drag moves it.
  if (_fieldsFor != editor.selected() || !SameFields(document, editor.selected(), _fieldsSource)) {
    // Another object starts at its first field with typing dropped. If only the fields of the same
    // object changed, as after a step or an undo, the focus and the scroll position stay.
    if (_fieldsFor != editor.selected()) {
      _field = 0;
      _firstShown = 0;
      _typing = false;
    }
    _fieldsFor = editor.selected();
    _fieldsSource = FieldsSource(document, editor.selected());
    _fields = ObjectFields::Rows(document, editor.selected());
    // The list may have become shorter: with field 4 focused and three rows left, the focus goes
    // to field 2. An empty list gives 0, which is not a valid index, so users of _field still
    // compare it with _fields.size().
    if (_field >= _fields.size()) _field = _fields.empty() ? 0 : _fields.size() - 1;
    // A drag refreshes the panel every frame, and changes no row: only new rows are drawn again here.
    ShowFields();
  }
  if (_paletteText) _paletteText->text = "PLACE (Enter, or click)";
  for (std::size_t i = 0; i < _rows.size(); ++i) _rows[i]->color = i == editor.kind() ? kChosenRowColor : kRowColor;
  // The reading problems first (they stop a save), then the check's findings, each row its own.
  std::vector<const std::string*> lines;
  for (const std::vector<std::string>* list : {&document.Problems(), &viewProblems}) {
    for (const std::string& problem : *list) lines.push_back(&problem);
  }
  // Kept for FindingAt, which has to skip these rows. It counts all the reading problems,
  // including those beyond the last row.
  _readingRows = lines.size();
  for (const LevelEditor::Finding& finding : editor.findings()) lines.push_back(&finding.text);
  for (std::size_t i = 0; i < _findingRows.size(); ++i) {
    std::string text = i < lines.size() ? *lines[i] : std::string();
    // With too many lines the last row gives a count instead of its text: for 6 lines in 4 rows,
    // three are shown and the fourth says "... 3 more", which includes the line it replaced.
    if (i + 1 == _findingRows.size() && lines.size() > _findingRows.size()) {
      text = "... " + std::to_string(lines.size() - i) + " more";
    }
    _findingRows[i]->text = std::move(text);
    // Set on each refresh because the "nothing found" message below recolours row 0, and a later
    // problem in that row would otherwise keep its colour.
    if (_problemText) _findingRows[i]->color = _problemText->color;
  }
  // Said, so an empty list reads as a level that passed rather than as a panel that failed to fill.
  if (lines.empty() && !_findingRows.empty()) {
    _findingRows[0]->text = "check: nothing found";
    _findingRows[0]->color = kTemplateValueColor;
  }
  if (_problemText) _problemText->text.clear();
  const char* keys = _focused ? kFieldKeys : kEditorKeys;
  if (_keysText && _keysText->text != keys) _keysText->text = keys;
}

void EditorPanel::ShowFields() {
  // Scrolls by the least that brings the focused field into view. With fields 0 to 12 shown,
  // moving to field 13 makes _firstShown 13 + 1 - 13 = 1, so the field appears in the bottom row.
  // Callers can therefore set _field freely and leave the scrolling to this.
  if (_field < _firstShown) _firstShown = _field;
  if (_field >= _firstShown + kShownFields) _firstShown = _field + 1 - kShownFields;
  for (std::size_t i = 0; i < _fieldViews.size(); ++i) {
    const FieldView& view = _fieldViews[i];
    const std::size_t index = _firstShown + i;
    if (index >= _fields.size()) {
      view.label->text.clear();
      view.value->text.clear();
      view.back->color = kNoBack;
      continue;
    }
    const ObjectFields::Row& row = _fields[index];
    const bool here = index == _field;
    // The first and last shown rows say when there is more above or below them.
    std::string label = row.label;
    if (i == 0 && _firstShown > 0) label = "^ " + label;
    if (i + 1 == _fieldViews.size() && index + 1 < _fields.size()) label = "v " + label;
    view.label->text = std::move(label);
    view.label->color = row.overridden ? kOverriddenColor : row.reference ? kTemplateValueColor : kRowColor;
    // While a value is typed, the focused row shows the raw text with an underscore as the cursor;
    // the row's stored value is untouched until the text is parsed and committed.
    view.value->text = here && _typing ? _typed + "_" : ObjectFields::Text(row);
    view.value->color = kRowColor;
    engine::Color tint;
    if (row.use.shape == ComponentFields::Shape::Color && row.value.is_string() &&
        engine::ParseHexColor(row.value.get<std::string>(), tint)) {
      // The value is written in the colour it names, made opaque so that one with little or no
      // alpha can still be read.
      tint.a = 1;
      view.value->color = tint;
    }
    // The focused row stays marked, in a duller shade, when the keys belong to the level again, as
    // F2 will return to that field.
    view.back->color = !here ? kNoBack : _typing ? kTypingBack : _focused ? kFocusBack : kIdleFocusBack;
  }
}

// Takes the keys for the panel and drops any value being typed. An index past the rows leaves
// _field where it was, so an empty list can be focused too.
void EditorPanel::Focus(std::size_t field) {
  _focused = true;
  _typing = false;
  if (field < _fields.size()) _field = field;
  ShowFields();
}

// Needs _field to be a valid index, which StepField and TypeDone check first. The value is written
// into a snapshot, so when Write fails the half-made tree is simply dropped and the document is
// not touched.
void EditorPanel::Commit(LevelEditor& editor, const ObjectFields::Json& value) {
  const ObjectFields::Row& row = _fields[_field];
  LevelDocument::Json tree = editor.document().Snapshot();
  if (!ObjectFields::Write(tree, row, value)) {
    editor.Refuse(row.label + ": the object's overrides in the file are not records of fields");
    return;
  }
  // The message must show the new value while _fields still holds the old one, so it is formatted
  // from a copy of the row. It is built before ApplyTree runs and does not depend on the row
  // afterwards.
  editor.ApplyTree(std::move(tree), row.label + ": " + ObjectFields::Text([&] {
                                     ObjectFields::Row shown = row;
                                     shown.value = value;
                                     return shown;
                                   }()));
}

void EditorPanel::StepField(LevelEditor& editor, int direction, bool coarse) {
  if (_field >= _fields.size()) return;
  ObjectFields::Json value;
  std::string problem;
  if (!ObjectFields::Step(_fields[_field], direction, coarse, value, problem)) {
    // Step can decline without giving a reason; then nothing is reported and nothing is committed.
    if (!problem.empty()) editor.Refuse(problem);
    return;
  }
  Commit(editor, value);
}

void EditorPanel::TypeDone(LevelEditor& editor) {
  // Cleared before parsing, so Enter ends typing whether the text is accepted or refused. A
  // refused text does not reach Commit.
  _typing = false;
  if (_field >= _fields.size()) return;
  ObjectFields::Json value;
  std::string problem;
  if (!ObjectFields::Parse(_fields[_field], _typed, value, problem)) {
    editor.Refuse(problem);
    return;
  }
  Commit(editor, value);
}

void EditorPanel::RemoveOverride(LevelEditor& editor) {
  if (_field >= _fields.size()) return;
  const ObjectFields::Row& row = _fields[_field];
  LevelDocument::Json tree = editor.document().Snapshot();
  // When there is no change to make, the snapshot is dropped and ApplyTree is not called.
  if (!ObjectFields::RemoveOverride(tree, row)) return;
  editor.ApplyTree(std::move(tree), row.label + ": the template's value");
}

// True means the panel has used this frame's keys; false leaves them to the editor. While focused,
// the panel also claims keys it has no use for, so that Backspace or an arrow meant for a field
// does not act on the level as well. Combinations with Ctrl are passed on in every state.
bool EditorPanel::HandleKeys(LevelEditor& editor) {
  if (!_focused) {
    if (!Ctrl() && Input::GetKeyDown(KeyCode::F2)) {
      Focus(_field);
      editor.ShowStatus(_fields.empty() ? "no fields to edit here" : "editing fields (Escape: back)");
      return true;
    }
    return false;
  }
  if (_typing && Ctrl()) {
    // Save, undo and redo are still a key away: they drop the value being typed, as Escape does.
    _typing = false;
    ShowFields();
    return false;
  }
  if (_typing) {
    // A click anywhere but on the field typed into ends typing and keeps the old value, as Escape does.
    bool onValue = false;
    // FieldAt gives kNone outside the rows, which also differs from _field, so a click on the
    // level or on another part of the panel counts as away.
    const bool clickedAway = Input::GetPointerDown() && FieldAt(Input::GetPointerPosition(), onValue) != _field;
    if (Input::GetKeyDown(KeyCode::Escape) || clickedAway) {
      _typing = false;
      ShowFields();
    } else if (Input::GetKeyDown(KeyCode::Enter)) {
      TypeDone(editor);
    } else {
      // The limit below counts bytes and takes a piece of text whole or not at all: with 60 bytes
      // typed, pasting 10 more adds nothing.
      const std::string& typed = Input::Current().TypedText();
      const bool erase = Input::GetKeyDown(KeyCode::Backspace) && !_typed.empty();
      // A character limit keeps a pasted novel out of a number field.
      if (!typed.empty() && _typed.size() + typed.size() <= 64) _typed += typed;
      if (erase) {
        // Back over one whole UTF-8 character.
        do {
          _typed.pop_back();
        } while (!_typed.empty() && (static_cast<unsigned char>(_typed.back()) & 0xC0) == 0x80);
      }
      // Drawn again only when the text changed: a frame with nothing typed allocates nothing.
      if (erase || !typed.empty()) ShowFields();
    }
    return true;
  }
  // Undo, redo and save stay the editor's while the panel has the keys.
  if (Ctrl()) return false;
  if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::F2)) {
    _focused = false;
    ShowFields();
    editor.ShowStatus("back to the level");
    return true;
  }
  // There is nothing to move to or change, but the keys still belong to the panel until Escape or
  // F2, which were tested above.
  if (_fields.empty()) return true;
  const std::string& typed = Input::Current().TypedText();
  const bool up = Input::GetKeyDown(KeyCode::UpArrow);
  const bool down = Input::GetKeyDown(KeyCode::DownArrow);
  const bool less = Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::Minus);
  const bool right = Input::GetKeyDown(KeyCode::RightArrow);
  // "+" is typed with Shift on most keyboards, so it never steps by tens.
  const bool plus = typed.find('+') != std::string::npos;
  const bool more = right || plus;
  const bool back = Input::GetKeyDown(KeyCode::Backspace);
  const bool enter = Input::GetKeyDown(KeyCode::Enter);
  if (!(up || down || less || more || back || enter)) return true;
  // The focus moves before any value changes, so an up or down pressed in the same frame as a step
  // decides which field is stepped. Both ends stop rather than wrap round.
  if (up && _field > 0) --_field;
  if (down && _field + 1 < _fields.size()) ++_field;
  if (less) StepField(editor, -1, Shift());
  if (more) StepField(editor, 1, right && Shift());
  if (back) RemoveOverride(editor);
  if (enter && _field < _fields.size()) {
    // These two shapes are changed by stepping forward; the others open for typing, starting from
    // empty text rather than from the old value.
    const ComponentFields::Shape shape = _fields[_field].use.shape;
    if (shape == ComponentFields::Shape::Bool || shape == ComponentFields::Shape::ChoiceList) {
      StepField(editor, 1, false);
    } else {
      _typing = true;
      _typed.clear();
    }
  }
  ShowFields();
  return true;
}

// Returns an index into _fields, not a row number: with _firstShown at 5, the third row is field
// 7. Rows below the last field are blank and are not hit. onValue is written only on a hit, so
// callers set it to false first.
std::size_t EditorPanel::FieldAt(engine::Vector2 screen, bool& onValue) const {
  for (std::size_t i = 0; i < _fieldViews.size() && _firstShown + i < _fields.size(); ++i) {
    const engine::RectTransform* rect = _fieldViews[i].back->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect->ScreenRect().Contains(screen)) continue;
    onValue = _fieldViews[i].value->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect().Contains(screen);
    return _firstShown + i;
  }
  return kNone;
}

bool EditorPanel::Click(LevelEditor& editor, engine::Vector2 screen) {
  bool onValue = false;
  const std::size_t field = FieldAt(screen, onValue);
  if (field == kNone) {
    // A click anywhere else ends typing without keeping what was typed.
    if (_typing) {
      _typing = false;
      ShowFields();
    }
    return false;
  }
  // Must be read before Focus, which sets both _focused and _field and would make each click look
  // like a second one.
  const bool again = _focused && field == _field;
  Focus(field);
  // Scrolled when the row clicked is the first or last shown, so a mouse reaches every field.
  if (field + 1 == _firstShown + kShownFields && field + 1 < _fields.size()) ++_firstShown;
  // A click on the top row, say field 5 of 5 to 17, moves the window to 4 to 16. The clicked field
  // remains inside the window, so the ShowFields at the end does not scroll it back.
  if (field == _firstShown && _firstShown > 0) --_firstShown;
  const ComponentFields::Shape shape = _fields[field].use.shape;
  const bool toggles = shape == ComponentFields::Shape::Bool || shape == ComponentFields::Shape::ChoiceList;
  // A toggle changes on the first click on its value. Other shapes need the field focused already,
  // so the first click only chooses it and the second starts typing, with the text empty again if
  // typing was under way.
  if (onValue && toggles) {
    StepField(editor, 1, false);
  } else if (onValue && again) {
    _typing = true;
    _typed.clear();
  }
  ShowFields();
  return true;
}

// Turning the wheel over a row also gives it the focus and ends typing, so the step applies to the
// field under the pointer rather than to the one focused before. Off the rows it returns false and
// changes nothing.
bool EditorPanel::Wheel(LevelEditor& editor, engine::Vector2 screen, int direction) {
  bool onValue = false;
  const std::size_t field = FieldAt(screen, onValue);
  if (field == kNone) return false;
  Focus(field);
  StepField(editor, direction, Shift());
  ShowFields();
  return true;
}

}  // namespace Grimwick::Editor
