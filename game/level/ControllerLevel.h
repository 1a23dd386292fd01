#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"
#include "game/level/LevelPopupsLog.h"
#include "game/weapons/WeaponName.h"

namespace engine {
class FieldReader;
class GameObject;
class Template;
}  // namespace engine

namespace Grimwick {
namespace BehaviorBase {
class CharacterState;
}
namespace Manager {
class ManagerAI;
class ManagerData;
}  // namespace Manager
}  // namespace Grimwick

namespace Grimwick::Controller {

class ILevelPopups;

// Runs one level of play in the gameplay scene: loads the level template of the current level number,
// counts enemies and hostages, runs the rescue timer, decides victory at the end gate and game over when
// time runs out with a hostage locked up, offers a revive 2 s after the player falls, and reports the
// level's course to analytics.
//
// Registered in the service locator from its Awake on, before the level template it instantiates there
// is built, because the template's components look the controller up while they are created. The enemy
// registry must already exist (earlier in the scene).
//
// Template field: "dim" (the overlay shown while the player is down).
class ControllerLevel : public MyMonoBehavior {
 public:
  static constexpr float kDefaultDuration = 300;
  static constexpr float kReviveDelay = 2;
  static constexpr const char* kRescueText = "Rescue the hostage to proceed";
  static constexpr const char* kEliminateText = "Eliminate all enemies to proceed";

  ControllerLevel() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::GameObject> dim;
  bool won = false;
  // The time ran out with a hostage still locked up.
  bool gameOver = false;
  // The game over was reported (level_fail): the level is over, so quitting now is no second outcome.
  bool failed = false;
  // The revive is on offer (the player is down and its delay has passed) until OnRevive.
  bool reviveOffered = false;
  std::map<WeaponName, float> boosterUsed;

  // When set, the level played instead of Level/Level_<current level>: a level file from the command line,
  // or the level an editor is testing. Whoever sets it keeps it alive while a level may load.
  static inline const engine::Template* levelTemplate = nullptr;

  // Off in runs with a fixed seed (--seed), so the level does not reseed the random source from the clock.
  static inline bool seedFromClock = true;

  float duration() const { return _duration; }
  float timeCompleted() const { return _timeCompleted; }
  std::int32_t rescued() const { return _rescued; }
  std::int32_t eliminated() const { return _eliminated; }
  std::int32_t numOfEnemies() const { return _numOfEnemies; }
  std::int32_t numOfHostages() const { return _numOfHostages; }
  // The level root instantiated by LoadLevel (null when there was no template).
  engine::GameObject* levelRoot() const { return _levelRoot.Get(); }

  void LoadLevel();
  void SetData(float durationValue) { _duration = durationValue; }
  void EnemySpawn() { _numOfEnemies += 1; }
  void EnemyDied() { _eliminated += 1; }
  void HostageSpawn() { _numOfHostages += 1; }
  void HostageRecurse();
  void OnEndGateEnter();
  void OnRevive();
  void Use(WeaponName weaponName, float hpPerHit);
  void TrackUsedBooster();
  void TimeOut();

  void UpdateNew() override;

  // The popups in use: the screens' registered ILevelPopups, else the log stand-in.
  ILevelPopups& Popups();
  LevelPopupsLog& popupsLog() { return _popupsLog; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnHealthChange();
  void ShowRevive();
  void Won();
  void StopEnemies();

  BehaviorBase::CharacterState* _playerState = nullptr;
  engine::Ref<BehaviorBase::CharacterState> _playerStateRef;
  Manager::ManagerData* _data = nullptr;
  Manager::ManagerAI* _managerAI = nullptr;
  engine::Ref<engine::GameObject> _levelRoot;
  LevelPopupsLog _popupsLog;
  bool _becameLive = false;
  bool _playerDown = false;

  float _duration = kDefaultDuration;
  float _timeCompleted = 0;
  std::int32_t _rescued = 0;
  std::int32_t _eliminated = 0;
  std::int32_t _numOfEnemies = 0;
  std::int32_t _numOfHostages = 0;
};

}  // namespace Grimwick::Controller
