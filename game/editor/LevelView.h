#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/editor/LevelDocument.h"
#include "game/editor/LevelEdit.h"

namespace Grimwick::Editor {

// The level as it is drawn in play, built from the document's tree once, then kept in step edit by
// edit: only the objects an edit touched are built again (a move only moves), so an edit in a level of
// thousands of objects costs what it touched. An object that cannot be built (an unknown template, a bad
// field) is left out of the picture and named in Problems(); the document keeps it as it was.
class LevelView {
 public:
  // `awake`: the view the editor draws, woken as in play (the editor keeps time frozen). Otherwise a
  // copy that is built and has its references tied but never wakes: what the content check reads, with
  // nothing handed on or gone as objects start, kept in step with the edits so that a save checks
  // without building the level again. Its objects stay in file order among the root's children, and
  // those holding references to others are built again with any edit that builds, so that every
  // reference points at a live object or fails as it would in a fresh build.
  explicit LevelView(bool awake = true) : _awake(awake) {}
  ~LevelView();
  LevelView(const LevelView&) = delete;
  LevelView& operator=(const LevelView&) = delete;
  void Build(const LevelDocument& document);
  // Follows `edit`, just made on `document` (made: true) or just taken back from it (false).
  void Follow(const LevelEdit& edit, bool made, const LevelDocument& document);
  // Puts the built object `index` where the document has it now.
  void Move(std::size_t index, const LevelDocument& document);
  void Clear();
  // Called once a frame while editing: what was built into the awake view is let through its first
  // frames (it wakes, starts and sets itself up as in play), then its behaviours are put to sleep, so a
  // frozen level thinks nothing (enemies look for no ground, timers do not run) while it is edited.
  void Settle();
  // The built object of the document's top-level object `index`, or null.
  engine::GameObject* Object(std::size_t index) const;
  const std::vector<std::string>& Problems() const { return _problems; }
  // The built level's root, or null when not even that could be built.
  engine::GameObject* Root() const { return _root.Get(); }

 private:
  // Builds the document's objects at `indices` into the current root in one go, so references between
  // them (a door pair) tie; false when their references could not be tied.
  bool BuildObjects(const LevelDocument& document, const std::vector<std::size_t>& indices);

  void KeepFileOrder(std::size_t index);
  void Woke(engine::GameObject* object);

  static constexpr int kFramesAwake = 2;

  bool _awake;
  // The world may be torn down before the editor that built these.
  engine::Ref<engine::GameObject> _root;
  std::vector<engine::Ref<engine::GameObject>> _objects;
  std::vector<char> _refers;  // whether the object's record holds a reference to another object
  std::vector<std::string> _problems;
  // Objects built awake and not yet put to sleep, and the frames they have had.
  std::vector<engine::Ref<engine::GameObject>> _waking;
  int _wakingFrames = 0;
  std::vector<engine::Behaviour*> _sleepers;  // reused
};

}  // namespace Grimwick::Editor
