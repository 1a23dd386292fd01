/*
 * Runs the level editor. Update polls input once a frame, and the keys, the mouse and the side
 * panel call the same action methods, which change the document. A finished change becomes a
 * LevelEdit and goes through Made, which brings both built copies of the level (the drawn one and
 * the one for checking) into step and records it for undo. ApplyTree is the exception: it rebuilds
 * everything and puts the old tree back if that brings new problems. Objects are known by their
 * index in the document, with Count() standing for none, so the selection and both copies must
 * follow each insert and removal. The camera position and zoom are plain fields that reach the
 * real camera at the end of the frame.
 */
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
// Used as an exponent and halved there: holding the key for one second scales the view by e^1.25,
// about 3.5 times.
constexpr float kZoomPerSecond = 2.5f;
constexpr float kWheelZoom = 0.85f;  // the view's height after one notch towards the screen
constexpr float kMinHalfHeight = 1.5f;
constexpr float kMaxHalfHeight = 60;

bool Ctrl() { return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl); }
bool Shift() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }

// A missing name, or one that isn't a string, gives a placeholder, so callers can put the result
// into a status line without checking it.
std::string NameOf(const LevelDocument::Json& object) {
  const auto name = object.find("name");
  return name != object.end() && name->is_string() ? name->get<std::string>() : std::string("(unnamed)");
}

// What "the same kind" means to a designer: the same template, or for plain objects the same name but
// for its number (Floor3 and Floor12, not Wall2).
std::string KindOf(const LevelDocument::Json& object) {
  const auto templ = object.find("template");
  if (templ != object.end() && templ->is_string()) return templ->get<std::string>();
  std::string base = NameOf(object);
  while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
  // The prefix keeps plain objects apart from templates: Floor12 becomes "name:Floor", which
  // doesn't match objects built from a template called Floor.
  return "name:" + base;
}

}  // namespace

LevelEditor* LevelEditor::Open(const std::string& name, const std::string& file) {
  // The editor's camera is made live before the level's own, so it is the one that draws; the level's
  // camera rig keeps following its player, unseen.
  engine::GameObject* cameraObject = engine::GameObject::Create("EditorCamera");
  engine::Camera2D* camera = cameraObject->AddComponent<engine::Camera2D>();
  engine::GameObject* root = engine::GameObject::Create("LevelEditor");
  LevelEditor* editor = root->AddComponent<LevelEditor>();
  // Must be set before Load, which writes the level's background colour through this pointer.
  editor->_camera = camera;
  editor->_overlay = root->AddComponent<EditorOverlay>();
  editor->_overlay->Show(editor);
  editor->_panel.Build();
  // The level stands still while it is edited.
  engine::Time::SetTimeScale(0);
  editor->Load(name, file);
  return editor;
}

// Ends with a usable document in each case: a new level when the file doesn't exist, the parsed
// one when it can be read, and one parsed from empty text, with the error as the status, when
// reading throws.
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
  // The old indices belong to the previous document.
  _selection.Clear();
  // Frame the player's start, or the origin, as the level's own camera would.
  const std::size_t player = _document.Find("Player");
  // An index of Count() or more means there is no Player, and the centre then stays as it is. A
  // player at (3, 0) puts the centre at (7, 2).
  if (player < _document.Count()) _center = {_document.Position(player).x + 4, _document.Position(player).y + 2};
  ReadCameraBackground();
  // Comes before CheckLevel, which examines the copy built here.
  Rebuild();
  CheckLevel();
}

// Replaces the findings with those for the checking copy as it now stands. Without a built root
// the list stays empty.
void LevelEditor::CheckLevel() {
  _findings.clear();
  _nextFinding = 0;
  _panelDirty = true;
  // On the copy that never wakes: some objects hand their fields on as they wake and leave the level
  // (its time limit), so the view, which has, no longer shows all the level holds.
  engine::GameObject* root = _checked.Root();
  if (!root) return;
  Controller::LevelChecker checker(_name, std::filesystem::path(_file).filename().string());
  for (const std::string& problem : checker.CheckBuilt(*root)) {
    // Count() marks a finding about the level as a whole, and it stays so unless the text holds an
    // object path.
    Finding finding{problem, _document.Count()};
    // "FILE: Root/Object/...: what": the object is the path's second name.
    const std::size_t start = problem.find(": ");
    // The search starts at the first ": " so that a slash before it isn't taken for part of the
    // path. In "a.json: Root/Floor3/Box: bad" the first slash after it follows Root, the next stop
    // is the slash after Floor3, and the text between them is the name looked up.
    const std::size_t slash = start == std::string::npos ? std::string::npos : problem.find('/', start);
    if (slash != std::string::npos) {
      const std::size_t end = problem.find_first_of("/:", slash + 1);
      // When nothing ends the name, the length is npos and substr takes the rest of the text.
      finding.object = _document.Find(problem.substr(slash + 1, end == std::string::npos ? end : end - slash - 1));
    }
    _findings.push_back(std::move(finding));
  }
  _panelDirty = true;
}

void LevelEditor::SelectNextFinding() {
  if (_findings.empty()) return;
  // The counter keeps growing and the remainder wraps it: with three findings, a counter of 3
  // gives the first again.
  const Finding& finding = _findings[_nextFinding++ % _findings.size()];
  Select(finding.object);
  // A finding without an object has just cleared the selection, so the camera stays where it is.
  if (selected() < _document.Count()) {
    const engine::Vector2 p = _document.Position(selected());
    _center = {p.x, p.y + 1};
  }
}

void LevelEditor::NextBackdrop() {
  if (!_document.Savable()) return;
  // Taken before the change, because Edited finds what changed by comparing this tree with the
  // document.
  const LevelDocument::Json before = _document.Snapshot();
  if (!BackdropSets::Next(_document)) return;
  _status = "backdrop: " + BackdropSets::Current(_document);
  ReadCameraBackground();
  Edited(before);
}

// Goes through all components of the top-level objects, so with several Camera2D components the
// last readable colour wins. With none, the editor's camera keeps the colour it has.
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
      // The type is tested first because get_ref throws on a value that isn't a string.
      if (color != component.end() && color->is_string() &&
          engine::ParseHexColor(color->get_ref<const std::string&>(), background)) {
        _camera->background = background;
      }
    }
  }
}

// Builds both copies from nothing, for when the whole tree may have changed. Smaller edits go
// through Made, which has the copies follow just the changes.
void LevelEditor::Rebuild() {
  _view.Build(_document);
  _checked.Build(_document);
  _selection.Limit(_document.Count());
  _panelDirty = true;
}

// For changes made by other code, where the single steps aren't known. The snapshot must be from
// before the change and the document must already hold it.
void LevelEditor::Edited(const LevelDocument::Json& before) { Made(LevelEdit::Between(before, _document)); }

// Expects the document to hold the edit already. Both copies read the edit first and the history
// takes it last, since it is moved from there. The background colour isn't read here, so an edit
// that changes it has to call ReadCameraBackground itself.
void LevelEditor::Made(LevelEdit edit) {
  _view.Follow(edit, true, _document);
  _checked.Follow(edit, true, _document);
  _history.Record(std::move(edit));
  _selection.Limit(_document.Count());
  _panelDirty = true;
}

// Tries the tree out by building it, and judges it by the problems the view then reports. Returns
// true when the tree is kept or is equal to the present one, which records nothing.
bool LevelEditor::ApplyTree(LevelDocument::Json tree, const std::string& what) {
  if (!_document.Savable()) {
    ShowStatus("not edited: the file had problems that would lose objects");
    return false;
  }
  const LevelDocument::Json before = _document.Snapshot();
  if (tree == before) return true;
  // A copy, since Rebuild replaces the view's list. Problems the level already had don't block an
  // edit: with A known, a result of A alone is kept, while A and B is refused because of B.
  const std::vector<std::string> known = _view.Problems();
  _document.Restore(std::move(tree));
  Rebuild();
  for (const std::string& problem : _view.Problems()) {
    if (std::find(known.begin(), known.end(), problem) != known.end()) continue;
    const std::string why = ObjectFields::ReaderWords(problem);  // before the rebuild below lets go of the problems
    // Puts the tree back and rebuilds both copies from it. Nothing has been recorded yet, so the
    // history needs no repair.
    _document.Restore(before);
    Rebuild();
    Refuse(why);
    return false;
  }
  _history.Record(before, _document);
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

// Brings the route up to date, writes the file, then checks what was saved. Findings don't make
// the save fail: the result is false just when the document can't be saved or an exception is
// caught.
bool LevelEditor::Save() {
  if (!_document.Savable()) {
    _status = "not saved: the file had problems that would lose objects";
    _panelDirty = true;
    return false;
  }
  // The bot's route comes from the level as it now stands (a route of the level's own is kept). Writing
  // it is an edit like any other, so the view, the check's copy and the history keep the document's
  // indices.
  const std::size_t count = _document.Count();
  const LevelDocument::Json before = _document.Snapshot();
  const std::size_t route = RouteWriter::Refresh(_document, _view.Root());
  if (LevelEdit edit = LevelEdit::Between(before, _document); !edit.Empty()) {
    // A changed count means the route was inserted as a new object, so the ones behind it moved
    // up: with the route put at 3, the object that was 5 is now 6. The selection is told before
    // Made works with the new count.
    if (_document.Count() != count) _selection.InsertedAt(route);
    Made(std::move(edit));
  }
  try {
    // A failed write throws, which skips the check and leaves the reason in the status.
    engine::Files::WriteAtomically(_file, _document.Serialize());
    _status = "saved " + std::filesystem::path(_file).filename().string();
    CheckLevel();
    engine::Log::Info("editor: " + _status);
    for (const Finding& finding : _findings) engine::Log::Warning("editor: " + finding.text);
    // Added after the log line, so the log has the plain message followed by each finding, and the
    // panel has the count.
    if (!_findings.empty()) _status += ", " + std::to_string(_findings.size()) + " findings (F7)";
  } catch (const std::exception& e) {
    _status = std::string("not saved: ") + e.what();
    _panelDirty = true;
    return false;
  }
  _panelDirty = true;
  return true;
}

// The history changes the document and returns the edit it took back, or null when there is none.
// The copies then follow that edit backwards, which is what the false means.
void LevelEditor::Undo() {
  const LevelEdit* edit = _history.Undo(_document);
  if (!edit) return;
  _status = "undone";
  _view.Follow(*edit, false, _document);
  _checked.Follow(*edit, false, _document);
  _selection.Limit(_document.Count());
  // Moving objects can't change the background colour, so the search through the components is
  // skipped.
  if (!edit->OnlyMoves()) ReadCameraBackground();
  _panelDirty = true;
}

// The mirror of Undo: the copies follow the edit forwards.
void LevelEditor::Redo() {
  const LevelEdit* edit = _history.Redo(_document);
  if (!edit) return;
  _status = "redone";
  _view.Follow(*edit, true, _document);
  _checked.Follow(*edit, true, _document);
  _selection.Limit(_document.Count());
  if (!edit->OnlyMoves()) ReadCameraBackground();
  _panelDirty = true;
}

void LevelEditor::Select(std::size_t index) {
  if (index < _document.Count()) _selection.Set(index);
  else _selection.Clear();
  _panelDirty = true;
}

void LevelEditor::SelectInside(const engine::Rect& area, bool add) {
  if (!add) _selection.Clear();
  for (std::size_t i = 0; i < _document.Count(); ++i) {
    if (!_document.Placeable(i)) continue;
    const engine::Rect box = _document.Bounds(i);
    // The whole box must be inside, edges included. An area from x 0 to 4 takes a box from 1 to 4,
    // but not one from 1 to 4.5.
    if (box.x >= area.x && box.y >= area.y && box.x + box.width <= area.x + area.width &&
        box.y + box.height <= area.y + area.height) {
      _selection.Add(i);
    }
  }
  _status = std::to_string(_selection.Size()) + " selected";
  _panelDirty = true;
}

void LevelEditor::SelectAll() {
  std::vector<std::size_t> all;
  for (std::size_t i = 0; i < _document.Count(); ++i) {
    if (_document.Placeable(i)) all.push_back(i);
  }
  _selection.Assign(all);
  _status = std::to_string(_selection.Size()) + " selected";
  _panelDirty = true;
}

void LevelEditor::SelectSameKind() {
  const std::size_t primary = selected();
  if (primary >= _document.Count()) return;
  const std::string kind = KindOf(_document.Object(primary));
  std::vector<std::size_t> same;
  for (std::size_t i = 0; i < _document.Count(); ++i) {
    // The primary is left out here because it is added after the loop, and would otherwise be
    // listed twice.
    if (_document.Placeable(i) && i != primary && KindOf(_document.Object(i)) == kind) same.push_back(i);
  }
  same.push_back(primary);  // stays the primary
  _selection.Assign(same);
  _status = std::to_string(_selection.Size()) + " selected";
  _panelDirty = true;
}

// Turns the two corners into a rectangle whichever way the drag went: from (5, 1) to (2, 3) gives
// x 2, y 1, width 3, height 2. When there is no rectangle, `area` is left untouched.
bool LevelEditor::marquee(engine::Rect& area) const {
  if (!_marqueeOn) return false;
  area = {std::min(_marqueeFrom.x, _marqueeTo.x), std::min(_marqueeFrom.y, _marqueeTo.y),
          std::fabs(_marqueeTo.x - _marqueeFrom.x), std::fabs(_marqueeTo.y - _marqueeFrom.y)};
  return true;
}

void LevelEditor::DeleteSelected() {
  if (_selection.Empty() || !_document.Savable()) return;
  const std::vector<std::size_t> doomed = _selection.Indices();
  // Worded before the loop, while the object can still be asked for its name.
  _status = doomed.size() == 1 ? "deleted " + NameOf(_document.Object(doomed[0]))
                               : "deleted " + std::to_string(doomed.size()) + " objects";
  LevelEdit edit;
  // From the last, so the indices still to remove stay where they are.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    // Recorded in the order of removal, with indices that hold at that moment, as LevelEdit
    // expects. With 2 and 5 selected, 5 goes first and 2 still names the same object.
    edit.Removed(*it, _document.Object(*it));
    _document.Remove(*it);
  }
  _selection.Clear();
  Made(std::move(edit));
}

// Puts each copy right behind its original, one unit to the right, and selects the copies. The
// loop relies on the selected indices being in ascending order.
void LevelEditor::DuplicateSelected() {
  if (_selection.Empty() || !_document.Savable()) return;
  LevelEdit edit;
  std::vector<std::size_t> copies;
  std::size_t shift = 0;  // copies inserted before the next original
  for (const std::size_t original : _selection.Indices()) {
    // With 2 and 5 selected, the copy of 2 goes to 3, so the original 5 is now at 6 and its copy
    // goes to 7.
    const std::size_t at = original + shift;
    if (!_document.Placeable(at)) continue;
    LevelDocument::Json copy = _document.Object(at);
    std::string base = NameOf(copy);
    while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
    // Compared without the trailing digits, so Player2 is skipped too.
    if (base == "Player" || base == "EndGate" || base == "Controls") continue;  // one of each in a level
    // The document already holds the copies made earlier in this loop, so their names count as
    // taken as well.
    copy["name"] = _document.UniqueName(base.empty() ? "Object" : base);
    const engine::Vector2 p = _document.Position(at);
    copy["position"] = LevelDocument::Json::array({LevelDocument::Number(p.x + 1), LevelDocument::Number(p.y)});
    const std::size_t placed = _document.Insert(at + 1, copy);
    edit.Inserted(placed, std::move(copy));
    copies.push_back(placed);
    ++shift;
  }
  // Happens when the whole selection was skipped. The document is unchanged then, and so are the
  // selection and the history.
  if (copies.empty()) return;
  _selection.Assign(copies);
  _status = copies.size() == 1 ? "duplicated as " + NameOf(_document.Object(copies[0]))
                               : "duplicated " + std::to_string(copies.size()) + " objects";
  Made(std::move(edit));
}

void LevelEditor::PlaceKind(std::size_t kind, engine::Vector2 at) {
  if (kind >= PlaceableKinds::All().size() || !_document.Savable()) return;
  // The whole tree is kept for comparison, so whatever Place changes becomes part of the one edit.
  const LevelDocument::Json before = _document.Snapshot();
  const std::size_t placed = PlaceableKinds::Place(_document, PlaceableKinds::All()[kind], Snap(at));
  _status = "placed " + NameOf(_document.Object(placed));
  Edited(before);
  Select(placed);
}

void LevelEditor::MoveSelected(engine::Vector2 by) {
  if (_selection.Empty() || !_document.Savable()) return;
  LevelEdit edit;
  for (const std::size_t i : _selection.Indices()) {
    if (!_document.Placeable(i)) continue;
    // A copy of the record as it was, since SetPosition changes it in place and undo needs the old
    // one.
    LevelDocument::Json before = _document.Object(i);
    const engine::Vector2 at = _document.Position(i);
    _document.SetPosition(i, {at.x + by.x, at.y + by.y});
    edit.Replaced(i, std::move(before), _document.Object(i));
  }
  Made(std::move(edit));
}

engine::Vector2 LevelEditor::Snap(engine::Vector2 p) {
  // 3.3 / 0.5 is 6.6, which rounds to 7 and gives 3.5. Halfway values go away from zero: 0.25
  // becomes 0.5 and -0.25 becomes -0.5.
  return {std::round(p.x / kGrid) * kGrid, std::round(p.y / kGrid) * kGrid};
}

engine::Vector2 LevelEditor::PointerWorld() const {
  // Built from the editor's own centre and zoom, not from the live camera, which ApplyCamera
  // updates after the input. A pan or zoom made earlier in the frame therefore counts already.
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
    // The first box under the point is taken as it comes. Later ones must be strictly smaller, so
    // of two equal boxes the lower index wins.
    if (best == _document.Count() || area < bestArea) {
      best = i;
      bestArea = area;
    }
  }
  return best;
}

void LevelEditor::HandleKeys() {
  // Unscaled, because the time scale is 0 while editing and the scaled step would stop the camera.
  const float dt = engine::Time::unscaledDeltaTime();
  if (Ctrl()) {
    if (Input::GetKeyDown(KeyCode::S)) Save();
    if (Input::GetKeyDown(KeyCode::Z)) Undo();
    if (Input::GetKeyDown(KeyCode::Y)) Redo();
    if (Input::GetKeyDown(KeyCode::D)) DuplicateSelected();
    if (Input::GetKeyDown(KeyCode::A)) SelectAll();
    const float step = Shift() ? 0.1f : kGrid;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) MoveSelected({-step, 0});
    if (Input::GetKeyDown(KeyCode::RightArrow)) MoveSelected({step, 0});
    if (Input::GetKeyDown(KeyCode::UpArrow)) MoveSelected({0, step});
    if (Input::GetKeyDown(KeyCode::DownArrow)) MoveSelected({0, -step});
    // Keeps the Ctrl keys from also doing their plain action, such as Ctrl+arrow panning the view
    // while it moves the selection.
    return;
  }
  // Scaled by the zoom so panning looks equally fast at any height: 12 units a second at a half
  // height of 6, and 24 at 12.
  const float pan = kPanUnitsPerSecond * (_halfHeight / 6) * dt;
  if (Input::GetKey(KeyCode::LeftArrow)) _center.x -= pan;
  if (Input::GetKey(KeyCode::RightArrow)) _center.x += pan;
  if (Input::GetKey(KeyCode::UpArrow)) _center.y += pan;
  if (Input::GetKey(KeyCode::DownArrow)) _center.y -= pan;
  // Exponential, so the result depends on how long the key is held and not on the frame rate: two
  // steps of dt / 2 multiply to the same as one of dt.
  if (Input::GetKey(KeyCode::Q)) _halfHeight *= std::exp(kZoomPerSecond * dt * 0.5f);
  if (Input::GetKey(KeyCode::E)) _halfHeight *= std::exp(-kZoomPerSecond * dt * 0.5f);
  // Over the panel the wheel steps a field instead.
  if (!_panel.Contains(Input::GetPointerPosition())) {
    if (Input::GetKeyDown(KeyCode::WheelUp)) _halfHeight *= kWheelZoom;
    // Dividing undoes one notch the other way: 6 becomes 5.1 and then 6 again, unless the limits
    // below cut in.
    if (Input::GetKeyDown(KeyCode::WheelDown)) _halfHeight /= kWheelZoom;
  }
  _halfHeight = engine::Clamp(_halfHeight, kMinHalfHeight, kMaxHalfHeight);

  if (Input::GetKeyDown(KeyCode::Backspace)) DeleteSelected();
  if (Input::GetKeyDown(KeyCode::F7)) SelectNextFinding();
  if (Input::GetKeyDown(KeyCode::B)) NextBackdrop();
  if (Input::GetKeyDown(KeyCode::K)) SelectSameKind();
  if (Input::GetKeyDown(KeyCode::Tab)) {
    const std::size_t n = _document.Count();
    std::size_t next = selected();
    // The cycle has n + 1 places, the objects and n for none, and this many steps visit each place
    // once. With three objects, going on from 2 passes 3, which isn't an object, and reaches 0.
    // When nothing is placeable the loop still ends, back where it began.
    for (std::size_t tries = 0; tries <= n; ++tries) {
      next = Shift() ? (next == 0 ? n : next - 1) : (next >= n ? 0 : next + 1);
      if (next < n && _document.Placeable(next)) break;
    }
    Select(next);
    if (selected() < n) {
      const engine::Vector2 p = _document.Position(selected());
      _center = {p.x, p.y + 1};
    }
  }
  constexpr KeyCode kDigits[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4, KeyCode::Alpha5,
                                 KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9, KeyCode::Alpha0};
  // The keys 1 to 9 stand for kinds 0 to 8 and the key 0 for the tenth. Digits beyond the end of
  // the list do nothing.
  for (std::size_t i = 0; i < std::size(kDigits) && i < PlaceableKinds::All().size(); ++i) {
    if (Input::GetKeyDown(kDigits[i])) {
      _kind = i;
      _panelDirty = true;
    }
  }
  if (Input::GetKeyDown(KeyCode::P)) {
    // Adding the size less one steps back without taking an unsigned index below zero: with 12
    // kinds, 0 goes to 11.
    _kind = (_kind + (Shift() ? PlaceableKinds::All().size() - 1 : 1)) % PlaceableKinds::All().size();
    _panelDirty = true;
  }
  if (Input::GetKeyDown(KeyCode::Enter)) PlaceKind(_kind, _center);
}

// Handles panning, presses on the panel, and presses on the level, which start either a selection
// rectangle or a drag. Both of these are carried on and finished by the blocks further down, which
// run in the frame of the press as well.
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
    // Shifts the centre so the world point grabbed at the start is under the pointer again:
    // grabbed at x 5 and now reading 4, the centre moves by +1.
    _center = {_center.x + _panFrom.x - now.x, _center.y + _panFrom.y - now.y};
    if (!Input::GetKey(KeyCode::Mouse1)) _panning = false;
  }
  if (Input::GetPointerDown()) {
    if (overPanel) {
      if (_panel.Click(*this, screen)) return;
      if (const std::size_t finding = _panel.FindingAt(screen, _findings.size()); finding != EditorPanel::kNone) {
        // Makes the clicked finding the next one, so F7 afterwards goes on with the one behind it.
        _nextFinding = finding;
        SelectNextFinding();
      }
      if (const std::size_t kind = _panel.KindAt(screen); kind != EditorPanel::kNone) {
        _kind = kind;
        PlaceKind(_kind, _center);
      }
      // A press on the panel ends here, so it can't pick or drag an object that lies behind it.
      return;
    }
    const engine::Vector2 world = PointerWorld();
    const std::size_t picked = Pick(world);
    if (picked >= _document.Count()) {
      // Empty space: a rectangle, which selects what it encloses on release.
      _marqueeOn = true;
      _marqueeAdd = Shift();
      _marqueeFrom = _marqueeTo = world;
      if (!_marqueeAdd) Select(_document.Count());
    } else {
      // Grabbing one of a selection moves them all; any other object is selected alone.
      if (!_selection.Contains(picked)) Select(picked);
      else _selection.Add(picked);
      _panelDirty = true;
      if (_document.Savable()) {
        _dragging = true;
        _grabbed.clear();
        for (const std::size_t i : _selection.Indices()) {
          // Keeps the record and position from before the drag: the steps are measured from the
          // position, and the undo entry is made from the record on release.
          if (_document.Placeable(i)) _grabbed.push_back({i, _document.Object(i), _document.Position(i)});
        }
        const engine::Vector2 p = _document.Position(picked);
        // The distance from the pointer to the object's position, so the object doesn't jump to
        // the pointer when grabbed.
        _grabOffset = {p.x - world.x, p.y - world.y};
        _grabFrom = p;
      }
    }
  }
  if (_marqueeOn) {
    _marqueeTo = PointerWorld();
    if (!Input::GetPointer()) {
      engine::Rect area;
      // Must be asked before the flag is cleared, since it fills in the area only while the flag
      // is set.
      marquee(area);
      _marqueeOn = false;
      // A click without movement has no size and selects nothing.
      if (area.width > 0 || area.height > 0) SelectInside(area, _marqueeAdd);
    }
  }
  if (_dragging) {
    const engine::Vector2 world = PointerWorld();
    engine::Vector2 target{world.x + _grabOffset.x, world.y + _grabOffset.y};
    // The target position is rounded, not the distance: an object at 1.3 dragged by 0.4 aims for
    // 1.7, lands on 1.5, and the whole group moves by 0.2.
    if (!Shift()) target = Snap(target);
    // The grabbed object goes to the grid; the others keep their places relative to it.
    const engine::Vector2 by{target.x - _grabFrom.x, target.y - _grabFrom.y};
    for (const Grabbed& grabbed : _grabbed) {
      const engine::Vector2 at = _document.Position(grabbed.index);
      // Counted from where each object was grabbed, not from the last step, so rounding errors
      // don't add up during a long drag.
      const engine::Vector2 to{grabbed.at.x + by.x, grabbed.at.y + by.y};
      if (std::fabs(to.x - at.x) <= 1e-4f && std::fabs(to.y - at.y) <= 1e-4f) continue;
      // The panel catches up on release: its text laid out again every step would cost more than the move.
      _document.SetPosition(grabbed.index, to);
      // Just the drawn copy moves during the drag. The checking copy and the history get the whole
      // move as one edit on release.
      _view.Move(grabbed.index, _document);
    }
  }
  if (_dragging && !Input::GetPointer()) {
    _dragging = false;
    LevelEdit edit;
    for (Grabbed& grabbed : _grabbed) {
      // An object that ends with the record it started with is left out, so a plain click or a
      // drag back to the start adds no undo step.
      if (grabbed.record == _document.Object(grabbed.index)) continue;
      edit.Replaced(grabbed.index, std::move(grabbed.record), _document.Object(grabbed.index));
    }
    _grabbed.clear();
    if (!edit.Empty()) {
      _status = edit.Changes().size() == 1 ? "moved " + NameOf(_document.Object(edit.Changes()[0].index))
                                           : "moved " + std::to_string(edit.Changes().size()) + " objects";
      Made(std::move(edit));
    }
  }
}

void LevelEditor::ApplyCamera() {
  _camera->transform().SetPosition({_center.x, _center.y, 0});
  _camera->halfHeight = _halfHeight;
}

void LevelEditor::StartPlayTest() {
  if (_playing) return;
  _dragging = false;
  _grabbed.clear();
  _marqueeOn = false;
  _panning = false;
  // Passes the editor's own objects: this one, its camera and the panel's root. On failure the
  // editor stays in edit mode, with the camera, panel and view as they were.
  if (!_playTest.Start(_document, {gameObject(), _camera->gameObject(), _panel.Root()})) {
    _status = "no play-test: " + _playTest.Problem();
    _panelDirty = true;
    return;
  }
  _playing = true;
  _panel.SetActive(false);
  // The level's own camera and rig take over, as in play.
  _camera->gameObject()->SetActive(false);
  // EndPlayTest fills the view again through Rebuild.
  _view.Clear();
  _status = "play-test (Escape: back)";
}

// Just asks the play to leave. Update calls EndPlayTest once the play-test reports that it has
// ended, so a level that ends by itself takes the same way back.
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
    // From 0 on, FollowBotCheck reports progress. -1 means there is no run to report on.
    _botDone = 0;
    engine::Log::Info("editor: bot check of " + name + " started");
  }
  _panelDirty = true;
}

void LevelEditor::FollowBotCheck() {
  _botCheck.Poll();
  // The status is written just when the number done has changed, so messages from other actions
  // aren't overwritten each frame.
  if (_botDone < 0 || _botCheck.Done() == _botDone) return;
  _botDone = _botCheck.Done();
  _status = _botCheck.Report(_document);
  _panelDirty = true;
  if (_botCheck.Finished()) {
    engine::Log::Info("editor: " + _status);
    // Ends the reporting, so the final report is shown and logged once.
    _botDone = -1;
  }
}

// The order matters. The bot check is followed during a play-test too, but the editing keys and
// the mouse are not read then. The camera is set after both input handlers, so it shows this
// frame's changes, and the panel is laid out at most once a frame however many actions asked for
// it.
void LevelEditor::Update() {
  FollowBotCheck();
  if (!_playing) _view.Settle();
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
  // The panel gets the keys first, and the editor's shortcuts are read just when it doesn't claim
  // them.
  if (!_panel.HandleKeys(*this)) HandleKeys();
  HandlePointer();
  ApplyCamera();
  if (_panelDirty) RefreshPanel();
}

void LevelEditor::RefreshPanel() {
  // Cleared before the refresh, so a request raised while it runs would still be there for the
  // next frame.
  _panelDirty = false;
  _panel.Refresh(*this, _view.Problems());
}

}  // namespace Grimwick::Editor
