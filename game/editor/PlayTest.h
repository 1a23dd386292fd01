#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ManagerData.h"
#include "game/services/AnalyticsSink.h"
#include "game/weapons/WeaponDetail.h"
#include "game/weapons/WeaponName.h"

namespace engine {
class GameObject;
class JsonTemplate;
}  // namespace engine

namespace Grimwick::Editor {

class LevelDocument;

// The edited level played as the player plays it: the gameplay scene with its HUD and popups, the level
// built from the document as it is (unsaved edits included) and started from the player's start. The
// editor's own objects are kept across the scene change. Any screen the game would go on to (the end of
// the level, the pause popup's home, a retry) ends the play instead, back in the editor's scene; so does
// Leave(). Nothing of the play is kept: the preference store is held in memory for the play and put back
// after it, the analytics events of the play are dropped, the player's data and weapons in memory are
// put back as they were, and no interstitial shows (one asked for on the way out would cover the editor).
class PlayTest {
 public:
  enum class State { Idle, Starting, Playing, Ended };

  PlayTest();
  ~PlayTest();
  PlayTest(const PlayTest&) = delete;
  PlayTest& operator=(const PlayTest&) = delete;

  // Starts the play (the scene changes at the end of this frame). `keep` are the editor's objects.
  // False, with the reason in Problem(), when the game's services are not ready yet.
  bool Start(const LevelDocument& document, const std::vector<engine::GameObject*>& keep);
  // Asks to end the play; Ended() once the editor's scene is back.
  void Leave();
  State state() const { return _state; }
  bool Ended() const { return _state == State::Ended; }
  // Puts back what the play changed; call once Ended().
  void Finish();
  const std::string& Problem() const { return _problem; }
  // What ended it, for the editor's status.
  const std::string& EndedBy() const { return _endedBy; }

 private:
  void Load(const std::string& scene);

  State _state = State::Idle;
  std::string _editScene;
  std::string _problem;
  std::string _endedBy;
  std::unique_ptr<engine::JsonTemplate> _level;
  std::optional<engine::PlayerPrefs::Scratch> _prefs;
  std::optional<Manager::AnalyticsSink::Held> _analytics;
  std::optional<Manager::ManagerData> _data;
  std::vector<std::pair<WeaponName, WeaponDetail>> _weapons;
  bool _loaderInstalled = false;
  bool _leaving = false;
};

}  // namespace Grimwick::Editor
