#include "game/editor/EditorPanel.h"

#include <sstream>

#include "engine/platform/Screen.h"
#include "engine/templates/Template.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/PlaceableKinds.h"

namespace Grimwick::Editor {

namespace {

constexpr std::size_t kListedProblems = 8;
constexpr float kRowHeight = 22;  // reference units
constexpr float kFindingHeight = 36;  // two lines
constexpr engine::Color kRowColor{0.81f, 0.85f, 0.86f, 1};
constexpr engine::Color kChosenRowColor{1, 0.84f, 0.31f, 1};

engine::Text* TextAt(engine::GameObject* panel, const char* path) {
  engine::Transform* found = panel ? panel->transform().Find(path) : nullptr;
  return found ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
}

std::string NameOf(const LevelDocument::Json& object) {
  const auto name = object.find("name");
  return name != object.end() && name->is_string() ? name->get<std::string>() : std::string("(unnamed)");
}

bool Over(const engine::Text* text, engine::Vector2 screen) {
  return text->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect().Contains(screen);
}

}  // namespace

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
      auto* rect = row->AddComponent<engine::RectTransform>();
      rect->anchorMin = header->anchorMin;
      rect->anchorMax = header->anchorMax;
      rect->pivot = header->pivot;
      rect->position = {header->position.x + 8, header->position.y + kRowHeight * static_cast<float>(i + 1)};
      rect->size = {header->size.x - 8, kRowHeight};
      engine::Text* text = row->AddComponent<engine::Text>();
      text->fontSize = _paletteText->fontSize;
      text->alignment = engine::Text::Alignment::Left;
      text->raycastTarget = false;
      const std::string key = i < 10 ? std::to_string((i + 1) % 10) + "  " : "    ";
      text->text = key + PlaceableKinds::All()[i].label;
      _rows.push_back(text);
    }
  }
  if (_problemText) {
    engine::Transform* side = _problemText->gameObject()->transform().parent();
    const engine::RectTransform* area = _problemText->gameObject()->GetComponent<engine::RectTransform>();
    for (std::size_t i = 0; i < kListedProblems; ++i) {
      engine::GameObject* row = engine::GameObject::Create("Finding" + std::to_string(i), side);
      auto* rect = row->AddComponent<engine::RectTransform>();
      rect->anchorMin = area->anchorMin;
      rect->anchorMax = area->anchorMax;
      rect->pivot = area->pivot;
      rect->position = {area->position.x, area->position.y + kFindingHeight * static_cast<float>(i)};
      rect->size = {area->size.x, kFindingHeight};
      engine::Text* text = row->AddComponent<engine::Text>();
      text->fontSize = _problemText->fontSize;
      text->color = _problemText->color;
      text->alignment = engine::Text::Alignment::Left;
      text->raycastTarget = false;
      _findingRows.push_back(text);
    }
  }
  if (_keysText) {
    _keysText->text =
        "arrows/right-drag: camera  Q/E/wheel: zoom  click/Tab: select  drag: move (Shift free)  Ctrl+arrows: nudge  "
        "Backspace: delete  Ctrl+D: duplicate  Ctrl+Z/Y: undo/redo  1-9,0,P: kind  Enter: place  Ctrl+S: save  "
        "B: backdrop  F5: play-test";
  }
}

void EditorPanel::SetActive(bool active) {
  if (_root) _root->SetActive(active);
}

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

std::size_t EditorPanel::FindingAt(engine::Vector2 screen, std::size_t findings) const {
  for (std::size_t i = _readingRows; i < _findingRows.size() && i - _readingRows < findings; ++i) {
    if (Over(_findingRows[i], screen)) return i - _readingRows;
  }
  return kNone;
}

void EditorPanel::Refresh(const LevelEditor& editor, const std::vector<std::string>& viewProblems) {
  const LevelDocument& document = editor.document();
  if (_title) _title->text = "EDIT  " + document.Root().value("name", std::string("level"));
  if (_statusText) {
    std::ostringstream out;
    out << editor.status() << "\n" << document.Count() << " objects, " << editor.history().UndoSteps() << " undo / "
        << editor.history().RedoSteps() << " redo\n";
    if (editor.selected() < document.Count()) {
      const LevelDocument::Json& object = document.Object(editor.selected());
      const engine::Vector2 p = document.Position(editor.selected());
      out << "selected: " << NameOf(object) << "\n";
      if (object.contains("template") && object["template"].is_string())
        out << object["template"].get<std::string>() << "\n";
      out << "at " << p.x << ", " << p.y;
    } else {
      out << "nothing selected";
    }
    _statusText->text = out.str();
  }
  if (_paletteText) _paletteText->text = "PLACE (Enter, or click)";
  for (std::size_t i = 0; i < _rows.size(); ++i) _rows[i]->color = i == editor.kind() ? kChosenRowColor : kRowColor;
  // The reading problems first (they stop a save), then the check's findings, each row its own.
  std::vector<const std::string*> lines;
  for (const std::vector<std::string>* list : {&document.Problems(), &viewProblems}) {
    for (const std::string& problem : *list) lines.push_back(&problem);
  }
  _readingRows = lines.size();
  for (const LevelEditor::Finding& finding : editor.findings()) lines.push_back(&finding.text);
  for (std::size_t i = 0; i < _findingRows.size(); ++i) {
    std::string text = i < lines.size() ? *lines[i] : std::string();
    if (i + 1 == _findingRows.size() && lines.size() > _findingRows.size()) {
      text = "... " + std::to_string(lines.size() - i) + " more";
    }
    _findingRows[i]->text = std::move(text);
  }
  if (_problemText) _problemText->text.clear();
}

}  // namespace Grimwick::Editor
