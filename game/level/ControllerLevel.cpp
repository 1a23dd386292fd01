/*
 * Turns the saved level number into a running level and the events of play into its outcome. Awake
 * registers the controller and builds the level; OnEnable then hooks the player's health and
 * readies the enemy registry. During play UpdateNew spends the timer, while spawn, death and
 * rescue calls move the counters that TimeOut and OnEndGateEnter compare. A fall goes through
 * OnHealthChange to a delayed ShowRevive, and OnRevive undoes it.
 */
#include "game/level/ControllerLevel.h"

#include <chrono>
#include <cstdint>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"
#include "engine/templates/Template.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/DebugSimple.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceLocator.h"
#include "game/enemies/ManagerAI.h"
#include "game/services/ManagerFirebaseAnalytics.h"

namespace Grimwick::Controller {

namespace {

// How far down LoadLevel looks for the last shipped level when the saved number is past the end.
constexpr std::int32_t kLevelSearch = 1000;

// Level 7 becomes "Level/Level_7". LoadLevel takes a null result to mean that the level does not
// exist.
const engine::Template* LevelTemplate(std::int32_t level) {
  return engine::Template::Load("Level/Level_" + std::to_string(level));
}

}  // namespace

void ControllerLevel::ReadFields(engine::FieldReader& fields) { fields.ReadObject("dim", dim); }

void ControllerLevel::Awake() {
  if (seedFromClock) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Keeps only the milliseconds within the second, so the seed lies in 0 to 999: 1234567 ms
    // gives 567. Seeding comes before LoadLevel, so random draws made while the level is built
    // already follow it.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
    engine::Random::InitState(static_cast<std::uint32_t>(ms));
  }
  ServiceLocator::AddService(this);
  // Must be set before LoadLevel, which uses it without a null check.
  _data = ServiceLocator::GetService<Manager::ManagerData>();
  LoadLevel();
}

void ControllerLevel::LoadLevel() {
  const std::int32_t wanted = _data->currentLevel;
  // A set levelTemplate wins and skips the search below. Otherwise a missing level 12 tries 11, 10
  // and so on down to 1, and a missing level 1500 starts at 1000. The saved number itself stays as
  // it was.
  const engine::Template* level = levelTemplate ? levelTemplate : LevelTemplate(wanted);
  // A player past the last shipped level replays the last one rather than an empty scene.
  for (std::int32_t n = wanted > kLevelSearch ? kLevelSearch : wanted - 1; !level && n >= 1; --n) {
    level = LevelTemplate(n);
    if (level) {
      DebugSimple::LogWarning("Level/Level_" + std::to_string(wanted) + " is not shipped; playing Level/Level_" +
                              std::to_string(n));
    }
  }
  if (!level) {
    DebugSimple::LogError("Level/Level_" + std::to_string(wanted) + ": no such level template");
  } else {
    _levelRoot = level->Instantiate();
  }
  _data->coinEarn = 0;
}

void ControllerLevel::OnEnable() {
  // Runs before the Starts of what the template woke, so the enemy registry's new game comes before
  // the level's enemies register with it.
  if (_becameLive) return;
  // Set once and not cleared here, so enabling the object again neither adds a second health
  // listener nor restarts the enemy registry in mid-level.
  _becameLive = true;
  if (auto* playerService = ServiceLocator::TryGet<ControllerPlayer>()) {
    _playerState = playerService->gameObject()->GetComponent<BehaviorBase::CharacterState>();
    // OnHealthChange reads the player through this reference and checks it for null, instead of
    // relying on the raw pointer.
    _playerStateRef = _playerState;
    if (_playerState)
      _playerState->AddChangeHealthAction(engine::Callback::Bind(this, &ControllerLevel::OnHealthChange));
  }
  Manager::ManagerFirebaseAnalytics::TrackConversionPlayStart();
  if (auto* ai = ServiceLocator::TryGet<Manager::ManagerAI>()) {
    _managerAI = ai;
    _managerAI->PrepareForNewGame();
  }
}

void ControllerLevel::OnDestroy() { ServiceLocator::RemoveService(this); }

// Looked up on each call, so screens that register late take over from the log at once. Callers
// get a usable reference either way and need no null check.
ILevelPopups& ControllerLevel::Popups() {
  if (auto* levelPopups = ServiceLocator::TryGet<ILevelPopups>()) {
    if (ILevelPopups* popups = levelPopups) return *popups;
  }
  return _popupsLog;
}

void ControllerLevel::UpdateNew() {
  const float dt = engine::Time::deltaTime();
  _timeCompleted += dt;
  // Tested before the subtraction, so the frame that crosses zero does not time out yet: with 0.01
  // s left and a 0.016 s frame the timer drops to -0.006, and the next update calls TimeOut.
  if (_duration > 0) {
    _duration -= dt;
  } else {
    TimeOut();
  }
}

void ControllerLevel::TimeOut() {
  // Living enemies do not matter here. Once the hostages are out, or in a level without any (0 < 0
  // is false), running out of time ends nothing and the player can still finish.
  if (_rescued < _numOfHostages) {
    gameOver = true;
    failed = true;
    Popups().ShowGameOver();
    StopEnemies();
  }
}

// The pointer was stored in OnEnable and the registry may be gone or replaced by now, so it is
// written to only while the locator still holds that same one.
void ControllerLevel::StopEnemies() {
  if (_managerAI && ServiceLocator::ServiceAvailable<Manager::ManagerAI>() &&
      ServiceLocator::GetService<Manager::ManagerAI>() == _managerAI) {
    _managerAI->playing = false;
  }
}

void ControllerLevel::HostageRecurse() {
  _rescued += 1;
  // Equality, not "at least", raises the event on the rescue that completes the count: with 3
  // hostages, on the third call. Hostages must therefore be counted by HostageSpawn before they
  // are rescued.
  if (auto* events = ServiceLocator::TryGet<Manager::ManagerEvents>(); _rescued == _numOfHostages && events) {
    events->DispatcherListener(Manager::MyEventId::Rescued);
  }
}

void ControllerLevel::OnHealthChange() {
  BehaviorBase::CharacterState* player = _playerStateRef.Get();
  if (!player || player->Health() > 0) return;
  // Health listeners hear every later change too; one fall offers one revive.
  if (_playerDown) return;
  // Stays set until OnRevive, which makes the next fall count again. The overlay shows at once,
  // the popup only after kReviveDelay.
  _playerDown = true;
  if (engine::GameObject* overlay = dim.Get()) overlay->SetActive(true);
  ServiceLocator::GetService<Manager::ManagerInvoke>()->Invoke(
      kReviveDelay, engine::Callback::Bind(this, &ControllerLevel::ShowRevive), gameObject(),
      Manager::InvokeData::kNoId);
}

void ControllerLevel::ShowRevive() {
  reviveOffered = true;
  Popups().ShowDefeat();
}

void ControllerLevel::OnRevive() {
  if (engine::GameObject* overlay = dim.Get()) overlay->SetActive(false);
  _playerDown = false;
  if (auto* revived = ServiceLocator::TryGet<ControllerPlayer>()) revived->Revive();
  _popupsLog.defeatShown = false;
  reviveOffered = false;
  Manager::ManagerFirebaseAnalytics::TrackPlay(Manager::level_result::level_revive);
}

void ControllerLevel::OnEndGateEnter() {
  // Won once: the victory popup stops game time, but a gate touched again before it shows must not
  // count the level twice.
  if (won) return;
  // After Won() both checks below are false, so a victory shows no hint. Otherwise the hostage
  // hint goes first: with 1 of 2 rescued and 3 of 5 enemies down, only kRescueText appears.
  if (_rescued == _numOfHostages && _eliminated == _numOfEnemies) Won();
  if (_rescued < _numOfHostages) {
    Popups().ShowNotification(kRescueText);
  } else if (_eliminated < _numOfEnemies) {
    Popups().ShowNotification(kEliminateText);
  }
}

void ControllerLevel::Won() {
  won = true;
  Manager::ManagerFirebaseAnalytics::TrackPlay(Manager::level_result::level_completed);
  Manager::ManagerFirebaseAnalytics::TrackConversionPlayComplete();
  TrackUsedBooster();
  // Only the number moves on; nothing is loaded here. LoadLevel reads it the next time it runs and
  // copes with a number past the last level.
  _data->currentLevel += 1;
  Popups().ShowVictory();
  StopEnemies();
}

void ControllerLevel::Use(WeaponName weaponName, float hpPerHit) {
  // Bare hands' swing spends nothing: reporting it would count a booster the player never used.
  if (!(hpPerHit > 0)) return;
  // A weapon's first use creates its entry at 0. Fractions add up here and are cut only when
  // reported: 0.5 + 0.5 + 0.75 is stored as 1.75 and sent as 1.
  boosterUsed[weaponName] += hpPerHit;
}

void ControllerLevel::TrackUsedBooster() {
  for (const auto& [weapon, amount] : boosterUsed) {
    Manager::ManagerFirebaseAnalytics::TrackBooster(weapon, Manager::booster_result::booster_used,
                                                    static_cast<std::int32_t>(amount));
  }
}

}  // namespace Grimwick::Controller
