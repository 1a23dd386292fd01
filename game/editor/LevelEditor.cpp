#include "game/editor/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>

#include "engine/core/ColorText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera2D.h"
#include "engine/resources/Resources.h"
#include "game/editor/BackdropSets.h"
#include "game/editor/EditorOverlay.h"
#include "game/editor/ObjectFields.h"
#include "game/editor/PlaceableKinds.h"
#include "game/editor/RouteWriter.h"
#include "game/level/LevelChecker.h"

namespace Grimwick::Editor {

namespace {

using engine::Input;
using engine::KeyCode;

constexpr float kPanUnitsPerSecond = 12;  // at the default zoom; scaled with it
constexpr float kZoomPerSecond = 2.5f;
constexpr float kWheelZoom = 0.85f;  // the view's height after one notch towards the screen
constexpr float kMinHalfHeight = 1.5f;
constexpr float kMaxHalfHeight = 60;

bool Ctrl() { return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl); }
bool Shift() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }

std::string NameOf(const LevelDocument::Json& object) {
  const auto name = object.find("name");
  return name != object.end() && name->is_string() ? name->get<std::string>() : std::string("(unnamed)");
}


}  // namespace

LevelEditor* LevelEditor::Open(const std::string& name, const std::string& file) {
  // The editor's camera is made live before the level's own, so it is the one that draws; the level's
  // camera rig keeps following its player, unseen.
  engine::GameObject* cameraObject = engine::GameObject::Create("EditorCamera");
  engine::Camera2D* camera = cameraObject->AddComponent<engine::Camera2D>();
  engine::GameObject* root = engine::GameObject::Create("LevelEditor");
  LevelEditor* editor = root->AddComponent<LevelEditor>();
  editor->_camera = camera;
  editor->_overlay = root->AddComponent<EditorOverlay>();
  editor->_overlay->Show(editor);
  editor->_panel.Build();
  // The level stands still while it is edited.
  engine::Time::SetTimeScale(0);
  editor->Load(name, file);
  return editor;
}

void LevelEditor::Load(const std::string& name, const std::string& file) {
  _file = file;
  _name = name;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    _document = PlaceableKinds::NewLevel(name);
    _status = "new level " + name;
  } else {
    try {
      _document = LevelDocument::Parse(engine::Files::ReadAll(file), std::filesystem::path(file).filename().string());
      _status = _document.Savable() ? "opened " + name : "cannot be saved: problems below";
    } catch (const std::exception& e) {
      _document = LevelDocument::Parse("", file);
      _status = e.what();
    }
  }
  _selected = _document.Count();
  // Frame the player's start, or the origin, as the level's own camera would.
  const std::size_t player = _document.Find("Player");
  if (player < _document.Count()) _center = {_document.Position(player).x + 4, _document.Position(player).y + 2};
  ReadCameraBackground();
  CheckLevel();
}

void LevelEditor::CheckLevel() {
  _findings.clear();
  _nextFinding = 0;
  // On a fresh build: some objects hand their fields on as they wake and leave the level (its time
  // limit), so a view that has run a frame no longer shows all the level holds.
  Rebuild();
  engine::GameObject* root = _view.Root();
  if (!root) return;
  Controller::LevelChecker checker(_name, std::filesystem::path(_file).filename().string());
  for (const std::string& problem : checker.CheckBuilt(*root)) {
    Finding finding{problem, _document.Count()};
    // "FILE: Root/Object/...: what": the object is the path's second name.
    const std::size_t start = problem.find(": ");
    const std::size_t slash = start == std::string::npos ? std::string::npos : problem.find('/', start);
    if (slash != std::string::npos) {
      const std::size_t end = problem.find_first_of("/:", slash + 1);
      finding.object = _document.Find(problem.substr(slash + 1, end == std::string::npos ? end : end - slash - 1));
    }
    _findings.push_back(std::move(finding));
  }
  _panelDirty = true;
}

void LevelEditor::SelectNextFinding() {
  if (_findings.empty()) return;
  const Finding& finding = _findings[_nextFinding++ % _findings.size()];
  Select(finding.object);
  if (_selected < _document.Count()) {
    const engine::Vector2 p = _document.Position(_selected);
    _center = {p.x, p.y + 1};
  }
}

void LevelEditor::NextBackdrop() {
  if (!_document.Savable()) return;
  const LevelDocument::Json before = _document.Snapshot();
  if (!BackdropSets::Next(_document)) return;
  _status = "backdrop: " + BackdropSets::Current(_document);
  ReadCameraBackground();
  Edited(before);
}

void LevelEditor::ReadCameraBackground() {
  for (std::size_t i = 0; i < _document.Count(); ++i) {
    const LevelDocument::Json& object = _document.Object(i);
    if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) continue;
    for (const auto& component : object["components"]) {
      // Read with find, not value(): a field of another type in a hostile file would throw.
      const auto type = component.is_object() ? component.find("type") : component.end();
      if (type == component.end() || !type->is_string() || *type != "Camera2D") continue;
      const auto color = component.find("background");
      engine::Color background;
      if (color != component.end() && color->is_string() &&
          engine::ParseHexColor(color->get_ref<const std::string&>(), background)) {
        _camera->background = background;
      }
    }
  }
}

void LevelEditor::Rebuild() {
  _view.Build(_document);
  if (_selected > _document.Count()) _selected = _document.Count();
  _panelDirty = true;
}

void LevelEditor::Edited(const LevelDocument::Json& before) {
  _history.Record(before);
  Rebuild();
}

bool LevelEditor::ApplyTree(LevelDocument::Json tree, const std::string& what) {
  if (!_document.Savable()) {
    ShowStatus("not edited: the file had problems that would lose objects");
    return false;
  }
  const LevelDocument::Json before = _document.Snapshot();
  if (tree == before) return true;
  const std::vector<std::string> known = _view.Problems();
  _document.Restore(std::move(tree));
  Rebuild();
  for (const std::string& problem : _view.Problems()) {
    if (std::find(known.begin(), known.end(), problem) != known.end()) continue;
    const std::string why = ObjectFields::ReaderWords(problem);  // before the rebuild below lets go of the problems
    _document.Restore(before);
    Rebuild();
    Refuse(why);
    return false;
  }
  _history.Record(before);
  ReadCameraBackground();
  ShowStatus(what);
  return true;
}

void LevelEditor::Refuse(const std::string& why) {
  ShowStatus("refused: " + why);
  engine::Log::Warning("editor: " + _status);
}

void LevelEditor::ShowStatus(const std::string& status) {
  _status = status;
  _panelDirty = true;
}

bool LevelEditor::Save() {
  if (!_document.Savable()) {
    _status = "not saved: the file had problems that would lose objects";
    _panelDirty = true;
    return false;
  }
  // The bot's route comes from the level as it now stands (a route of the level's own is kept).
  const std::size_t count = _document.Count();
  const std::size_t route = RouteWriter::Refresh(_document, _view.Root());
  if (_document.Count() != count && (_selected >= count || route <= _selected)) ++_selected;
  try {
    engine::Files::WriteAtomically(_file, _document.Serialize());
    _status = "saved " + std::filesystem::path(_file).filename().string();
    CheckLevel();
    engine::Log::Info("editor: " + _status);
    for (const Finding& finding : _findings) engine::Log::Warning("editor: " + finding.text);
    if (!_findings.empty()) _status += ", " + std::to_string(_findings.size()) + " findings (F7)";
  } catch (const std::exception& e) {
    _status = std::string("not saved: ") + e.what();
    _panelDirty = true;
    return false;
  }
  _panelDirty = true;
  return true;
}

void LevelEditor::Undo() {
  LevelDocument::Json tree = _document.Snapshot();
  if (!_history.Undo(tree)) return;
  _document.Restore(tree);
  _status = "undone";
  ReadCameraBackground();
  Rebuild();
}

void LevelEditor::Redo() {
  LevelDocument::Json tree = _document.Snapshot();
  if (!_history.Redo(tree)) return;
  _document.Restore(tree);
  _status = "redone";
  ReadCameraBackground();
  Rebuild();
}

void LevelEditor::Select(std::size_t index) {
  _selected = index < _document.Count() ? index : _document.Count();
  _panelDirty = true;
}

void LevelEditor::DeleteSelected() {
  if (_selected >= _document.Count() || !_document.Savable()) return;
  const LevelDocument::Json before = _document.Snapshot();
  _status = "deleted " + NameOf(_document.Object(_selected));
  _document.Remove(_selected);
  _selected = _document.Count();
  Edited(before);
}

void LevelEditor::DuplicateSelected() {
  if (_selected >= _document.Count() || !_document.Placeable(_selected) || !_document.Savable()) return;
  const LevelDocument::Json before = _document.Snapshot();
  LevelDocument::Json copy = _document.Object(_selected);
  std::string base = NameOf(copy);
  while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
  if (base == "Player" || base == "EndGate" || base == "Controls") return;  // one of each in a level
  copy["name"] = _document.UniqueName(base.empty() ? "Object" : base);
  const engine::Vector2 at = _document.Position(_selected);
  const std::size_t placed = _document.Insert(_selected + 1, std::move(copy));
  _document.SetPosition(placed, {at.x + 1, at.y});
  _selected = placed;
  _status = "duplicated as " + NameOf(_document.Object(placed));
  Edited(before);
}

void LevelEditor::PlaceKind(std::size_t kind, engine::Vector2 at) {
  if (kind >= PlaceableKinds::All().size() || !_document.Savable()) return;
  const LevelDocument::Json before = _document.Snapshot();
  _selected = PlaceableKinds::Place(_document, PlaceableKinds::All()[kind], Snap(at));
  _status = "placed " + NameOf(_document.Object(_selected));
  Edited(before);
}

void LevelEditor::MoveSelected(engine::Vector2 by) {
  if (_selected >= _document.Count() || !_document.Placeable(_selected) || !_document.Savable()) return;
  const LevelDocument::Json before = _document.Snapshot();
  const engine::Vector2 at = _document.Position(_selected);
  _document.SetPosition(_selected, {at.x + by.x, at.y + by.y});
  _history.Record(before);
  if (engine::GameObject* object = _view.Object(_selected)) {
    const engine::Vector2 p = _document.Position(_selected);
    object->transform().SetLocalPosition({p.x, p.y, object->transform().localPosition().z});
  }
  _panelDirty = true;
}

engine::Vector2 LevelEditor::Snap(engine::Vector2 p) {
  return {std::round(p.x / kGrid) * kGrid, std::round(p.y / kGrid) * kGrid};
}

engine::Vector2 LevelEditor::PointerWorld() const {
  const engine::CameraView view(_center, _halfHeight, engine::Screen::width(), engine::Screen::height());
  return view.ScreenToWorld(Input::GetPointerPosition());
}

// The smallest box under the point wins, so a figure standing on a floor is picked before the floor.
std::size_t LevelEditor::Pick(engine::Vector2 world) const {
  std::size_t best = _document.Count();
  float bestArea = 0;
  for (std::size_t i = 0; i < _document.Count(); ++i) {
    if (!_document.Placeable(i)) continue;
    const engine::Rect box = _document.Bounds(i);
    if (!box.Contains(world)) continue;
    const float area = box.width * box.height;
    if (best == _document.Count() || area < bestArea) {
      best = i;
      bestArea = area;
    }
  }
  return best;
}

void LevelEditor::HandleKeys() {
  const float dt = engine::Time::unscaledDeltaTime();
  if (Ctrl()) {
    if (Input::GetKeyDown(KeyCode::S)) Save();
    if (Input::GetKeyDown(KeyCode::Z)) Undo();
    if (Input::GetKeyDown(KeyCode::Y)) Redo();
    if (Input::GetKeyDown(KeyCode::D)) DuplicateSelected();
    const float step = Shift() ? 0.1f : kGrid;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) MoveSelected({-step, 0});
    if (Input::GetKeyDown(KeyCode::RightArrow)) MoveSelected({step, 0});
    if (Input::GetKeyDown(KeyCode::UpArrow)) MoveSelected({0, step});
    if (Input::GetKeyDown(KeyCode::DownArrow)) MoveSelected({0, -step});
    return;
  }
  const float pan = kPanUnitsPerSecond * (_halfHeight / 6) * dt;
  if (Input::GetKey(KeyCode::LeftArrow)) _center.x -= pan;
  if (Input::GetKey(KeyCode::RightArrow)) _center.x += pan;
  if (Input::GetKey(KeyCode::UpArrow)) _center.y += pan;
  if (Input::GetKey(KeyCode::DownArrow)) _center.y -= pan;
  if (Input::GetKey(KeyCode::Q)) _halfHeight *= std::exp(kZoomPerSecond * dt * 0.5f);
  if (Input::GetKey(KeyCode::E)) _halfHeight *= std::exp(-kZoomPerSecond * dt * 0.5f);
  // Over the panel the wheel steps a field instead.
  if (!_panel.Contains(Input::GetPointerPosition())) {
    if (Input::GetKeyDown(KeyCode::WheelUp)) _halfHeight *= kWheelZoom;
    if (Input::GetKeyDown(KeyCode::WheelDown)) _halfHeight /= kWheelZoom;
  }
  _halfHeight = engine::Clamp(_halfHeight, kMinHalfHeight, kMaxHalfHeight);

  if (Input::GetKeyDown(KeyCode::Backspace)) DeleteSelected();
  if (Input::GetKeyDown(KeyCode::F7)) SelectNextFinding();
  if (Input::GetKeyDown(KeyCode::B)) NextBackdrop();
  if (Input::GetKeyDown(KeyCode::Tab)) {
    const std::size_t n = _document.Count();
    std::size_t next = _selected;
    for (std::size_t tries = 0; tries <= n; ++tries) {
      next = Shift() ? (next == 0 ? n : next - 1) : (next >= n ? 0 : next + 1);
      if (next < n && _document.Placeable(next)) break;
    }
    Select(next);
    if (_selected < n) {
      const engine::Vector2 p = _document.Position(_selected);
      _center = {p.x, p.y + 1};
    }
  }
  constexpr KeyCode kDigits[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4, KeyCode::Alpha5,
                                 KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9, KeyCode::Alpha0};
  for (std::size_t i = 0; i < std::size(kDigits) && i < PlaceableKinds::All().size(); ++i) {
    if (Input::GetKeyDown(kDigits[i])) {
      _kind = i;
      _panelDirty = true;
    }
  }
  if (Input::GetKeyDown(KeyCode::P)) {
    _kind = (_kind + (Shift() ? PlaceableKinds::All().size() - 1 : 1)) % PlaceableKinds::All().size();
    _panelDirty = true;
  }
  if (Input::GetKeyDown(KeyCode::Enter)) PlaceKind(_kind, _center);
}

void LevelEditor::HandlePointer() {
  const engine::Vector2 screen = Input::GetPointerPosition();
  const bool overPanel = _panel.Contains(screen);
  if (overPanel && Input::GetKeyDown(KeyCode::WheelUp)) _panel.Wheel(*this, screen, 1);
  if (overPanel && Input::GetKeyDown(KeyCode::WheelDown)) _panel.Wheel(*this, screen, -1);
  if (Input::GetKeyDown(KeyCode::Mouse1)) {
    _panning = true;
    _panFrom = PointerWorld();
  }
  if (_panning) {
    const engine::Vector2 now = PointerWorld();
    _center = {_center.x + _panFrom.x - now.x, _center.y + _panFrom.y - now.y};
    if (!Input::GetKey(KeyCode::Mouse1)) _panning = false;
  }
  if (Input::GetPointerDown()) {
    if (overPanel) {
      if (_panel.Click(*this, screen)) return;
      if (const std::size_t finding = _panel.FindingAt(screen, _findings.size()); finding != EditorPanel::kNone) {
        _nextFinding = finding;
        SelectNextFinding();
      }
      if (const std::size_t kind = _panel.KindAt(screen); kind != EditorPanel::kNone) {
        _kind = kind;
        PlaceKind(_kind, _center);
      }
      return;
    }
    const engine::Vector2 world = PointerWorld();
    Select(Pick(world));
    if (_selected < _document.Count() && _document.Savable()) {
      _dragging = true;
      _dragStart = _document.Snapshot();
      const engine::Vector2 p = _document.Position(_selected);
      _grabOffset = {p.x - world.x, p.y - world.y};
    }
  }
  if (_dragging && _selected < _document.Count()) {
    const engine::Vector2 world = PointerWorld();
    engine::Vector2 target{world.x + _grabOffset.x, world.y + _grabOffset.y};
    if (!Shift()) target = Snap(target);
    const engine::Vector2 at = _document.Position(_selected);
    if (std::fabs(target.x - at.x) > 1e-4f || std::fabs(target.y - at.y) > 1e-4f) {
      _document.SetPosition(_selected, target);
      if (engine::GameObject* object = _view.Object(_selected)) {
        const engine::Vector2 p = _document.Position(_selected);
        object->transform().SetLocalPosition({p.x, p.y, object->transform().localPosition().z});
      }
      _panelDirty = true;
    }
  }
  if (_dragging && !Input::GetPointer()) {
    _dragging = false;
    if (_document.Snapshot() != _dragStart) {
      _history.Record(_dragStart);
      _status = "moved " + NameOf(_document.Object(_selected));
      _panelDirty = true;
    }
    _dragStart = LevelDocument::Json();
  }
}

void LevelEditor::ApplyCamera() {
  _camera->transform().SetPosition({_center.x, _center.y, 0});
  _camera->halfHeight = _halfHeight;
}

void LevelEditor::StartPlayTest() {
  if (_playing) return;
  _dragging = false;
  _panning = false;
  if (!_playTest.Start(_document, {gameObject(), _camera->gameObject(), _panel.Root()})) {
    _status = "no play-test: " + _playTest.Problem();
    _panelDirty = true;
    return;
  }
  _playing = true;
  _panel.SetActive(false);
  // The level's own camera and rig take over, as in play.
  _camera->gameObject()->SetActive(false);
  _view.Clear();
  _status = "play-test (Escape: back)";
}

void LevelEditor::StopPlayTest() {
  if (_playing) _playTest.Leave();
}

void LevelEditor::EndPlayTest() {
  _playTest.Finish();
  _playing = false;
  engine::Time::SetTimeScale(0);
  // Live again before the level's camera is rebuilt, so the editor's camera is the one that draws.
  _camera->gameObject()->SetActive(true);
  _panel.SetActive(true);
  _status = "back from the play-test";
  Rebuild();
}

void LevelEditor::StartBotCheck() {
  const std::string name = _document.Root().value("name", _name);
  // On a copy whose worked-out route follows the edits since the last save.
  LevelDocument checked = _document;
  RouteWriter::Refresh(checked, _view.Root());
  if (!_botCheck.Start(name, checked.Serialize(), BotCheck::OwnProgram(), engine::Resources::ContentRoot())) {
    _status = "no bot check: " + _botCheck.Problem();
  } else {
    _status = _botCheck.Report(_document);
    _botDone = 0;
    engine::Log::Info("editor: bot check of " + name + " started");
  }
  _panelDirty = true;
}

void LevelEditor::FollowBotCheck() {
  _botCheck.Poll();
  if (_botDone < 0 || _botCheck.Done() == _botDone) return;
  _botDone = _botCheck.Done();
  _status = _botCheck.Report(_document);
  _panelDirty = true;
  if (_botCheck.Finished()) {
    engine::Log::Info("editor: " + _status);
    _botDone = -1;
  }
}

void LevelEditor::Update() {
  FollowBotCheck();
  if (_playing) {
    if (Input::GetKeyDown(KeyCode::Escape)) StopPlayTest();
    if (_playTest.Ended()) EndPlayTest();
    return;
  }
  if (Input::GetKeyDown(KeyCode::F5)) {
    StartPlayTest();
    return;
  }
  // Before the panel's keys, so the check starts whoever has the keyboard.
  if (Input::GetKeyDown(KeyCode::F6)) StartBotCheck();
  if (!_panel.HandleKeys(*this)) HandleKeys();
  HandlePointer();
  ApplyCamera();
  if (_panelDirty) RefreshPanel();
}

void LevelEditor::RefreshPanel() {
  _panelDirty = false;
  _panel.Refresh(*this, _view.Problems());
}

}  // namespace Grimwick::Editor
