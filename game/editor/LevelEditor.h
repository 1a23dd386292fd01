#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/editor/BotCheck.h"
#include "game/editor/EditHistory.h"
#include "game/editor/EditorPanel.h"
#include "game/editor/LevelDocument.h"
#include "game/editor/LevelView.h"
#include "game/editor/PlayTest.h"
#include "game/editor/Selection.h"

namespace engine {
class Camera2D;
}  // namespace engine

namespace Grimwick::Editor {

class EditorOverlay;

// Edit mode: the level drawn as in play and frozen, a free camera, and every edit on the document,
// each one undoable. Every action has a key; the mouse is a second way to do the same things.
//
//   arrows / right-drag   move the camera        Q / E / wheel   zoom out / in
//   click / Tab           select                 drag            move (0.5 grid; Shift: free)
//   drag on empty space   select in a rectangle (Shift: add)
//   Ctrl+A / K            select all / all of the selected one's kind
//   Ctrl+arrows           move the selection     Backspace       delete
//   Ctrl+D                duplicate              Ctrl+Z / Ctrl+Y undo / redo
//   1-9, 0, P             choose a kind          Enter / click   place it at the view's centre
//   Ctrl+S                save (and check)       F5 / Escape     play-test / back to editing
//   F6                    the bot plays the level over 10 seeds in the background
//   F7 / click a finding  select what the check found   B       next backdrop set
//   F2 / click a field    the side panel's fields (EditorPanel has their keys)
class LevelEditor : public engine::Behaviour {
 public:
  static constexpr float kGrid = 0.5f;

  // Opens `file` (a level's path on disk; it may not exist yet: a new level named `name`) in the current
  // scene and returns the editor. Problems reading it are listed in the panel.
  static LevelEditor* Open(const std::string& name, const std::string& file);

  const LevelDocument& document() const { return _document; }
  const EditHistory& history() const { return _history; }
  // The selected top-level object (the primary of a multiple selection), or Count() when there is none.
  std::size_t selected() const { return _selection.Primary(_document.Count()); }
  const Selection& selection() const { return _selection; }
  // The rectangle being dragged out on empty space, in world units; false when there is none.
  bool marquee(engine::Rect& area) const;
  const std::string& status() const { return _status; }
  std::size_t kind() const { return _kind; }
  engine::Vector2 cameraCenter() const { return _center; }
  float cameraHalfHeight() const { return _halfHeight; }

  // The actions, as the keys and the mouse reach them.
  bool Save();
  void Undo();
  void Redo();
  // Each acts on the whole selection as one undoable edit.
  void DeleteSelected();
  void DuplicateSelected();
  void PlaceKind(std::size_t kind, engine::Vector2 at);
  void MoveSelected(engine::Vector2 by);
  // Only `index` (nothing when it is Count() or more).
  void Select(std::size_t index);
  // Every placeable object whose box lies inside `area`, instead of (add: as well as) the selection.
  void SelectInside(const engine::Rect& area, bool add);
  void SelectAll();
  // Every object of the primary's kind (the same template, or the same name but for its number).
  void SelectSameKind();
  // Plays the level as it is in the document through the gameplay scene until StopPlayTest (or the
  // level's end); the document, the camera, the selection and the history are left as they were, and
  // nothing of the play reaches the level or the player's saved data.
  void StartPlayTest();
  void StopPlayTest();
  bool playing() const { return _playing; }
  // The bot's check of the level as it is (F6), in the background; its report goes to the status.
  void StartBotCheck();
  const BotCheck& botCheck() const { return _botCheck; }
  // The content check's findings on the level as it was last saved or opened, each with the top-level
  // object it names (Count() when it names the level as a whole).
  struct Finding {
    std::string text;
    std::size_t object = 0;
  };
  const std::vector<Finding>& findings() const { return _findings; }
  void CheckLevel();
  void SelectNextFinding();
  // Day, dusk, night, day: the level's backdrops and camera background together.
  void NextBackdrop();
  // One undoable edit that replaces the document's tree with `tree` (a field changed in the panel): kept
  // only when the level's own readers take it, otherwise refused with their message in the status and
  // the document left as it was. `what` is the status of a kept edit.
  bool ApplyTree(LevelDocument::Json tree, const std::string& what);
  void ShowStatus(const std::string& status);
  // An edit not made, and why: shown and logged.
  void Refuse(const std::string& why);
  const EditorPanel& panel() const { return _panel; }

 protected:
  void Update() override;

 private:
  void Load(const std::string& name, const std::string& file);
  void Edited(const LevelDocument::Json& before);
  void Made(LevelEdit edit);
  void Rebuild();
  void RefreshPanel();
  void HandleKeys();
  void HandlePointer();
  std::size_t Pick(engine::Vector2 world) const;
  engine::Vector2 PointerWorld() const;
  void ApplyCamera();
  static engine::Vector2 Snap(engine::Vector2 p);
  void ReadCameraBackground();
  void EndPlayTest();
  void FollowBotCheck();

  std::string _file;
  LevelDocument _document;
  EditHistory _history;
  LevelView _view;
  LevelView _checked{false};  // what a save checks, kept in step with the edits
  Selection _selection;
  std::size_t _kind = 0;
  std::string _status;
  bool _panelDirty = true;
  bool _playing = false;
  PlayTest _playTest;
  BotCheck _botCheck;
  int _botDone = -1;
  EditorPanel _panel;

  engine::Camera2D* _camera = nullptr;
  EditorOverlay* _overlay = nullptr;
  engine::Vector2 _center{0, 2};
  float _halfHeight = 6;

  bool _dragging = false;
  engine::Vector2 _grabOffset;
  engine::Vector2 _grabFrom;  // where the grabbed object was
  // The dragged objects as they were when grabbed (index, record, position).
  struct Grabbed {
    std::size_t index;
    LevelDocument::Json record;
    engine::Vector2 at;
  };
  std::vector<Grabbed> _grabbed;
  bool _marqueeOn = false;
  bool _marqueeAdd = false;
  engine::Vector2 _marqueeFrom;
  engine::Vector2 _marqueeTo;
  bool _panning = false;
  engine::Vector2 _panFrom;

  std::vector<Finding> _findings;
  std::size_t _nextFinding = 0;
  std::string _name;
};

}  // namespace Grimwick::Editor
