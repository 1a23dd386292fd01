/*
 * Runs a fighter's melee moves as a loop of guard, StartMove and completion. A single move ends in
 * its End method, while a combo's completion calls the same combo method again, which takes the
 * next key from the controllerStick queue or cancels. The index counters hold how far each combo
 * has come, and InCombo is true while one of them is non-zero. Hits run separately: UpdateNew
 * watches the attacking flag and the state, and lastState remembers which state has already
 * struck.
 */
#include "game/combat/AttackBehavior.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerAnimator.h"
#include "game/characters/ControllerStick.h"
#include "game/characters/ManagerAnimDuration.h"
#include "game/characters/Movement.h"
#include "game/combat/ITakeDamage.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceLocator.h"
#include "game/weapons/ManagerWeapon.h"

namespace Grimwick::BehaviorBase {

using engine::Callback;

namespace {
// Relies on the steps of a combo having consecutive enum values: combo_da_1 plus 2 must be the
// third kick of the chain.
EState Offset(EState first, std::int32_t steps) {
  return static_cast<EState>(static_cast<std::int32_t>(first) + steps);
}

// The table the start-up sequence registers, or a private one where a fighter lives without it (tools).
const Manager::ManagerAnimDuration* Durations() {
  if (auto* durations = ServiceLocator::TryGet<Manager::ManagerAnimDuration>()) return durations;
  // Built on the first call that finds no service and kept until the program ends, so the pointer
  // cached in mgAnimDuration stays valid.
  static const Manager::ManagerAnimDuration table;
  return &table;
}
}  // namespace

void AttackBehavior::ReadFields(engine::FieldReader& fields) {
  fields.ReadComponent("controllerCollision", controllerCollision);
  fields.ReadComponent("reviveCollider", reviveCollider);
}

void AttackBehavior::Start() { Links(); }

bool AttackBehavior::Links() {
  // A non-null characterState marks the lookup as done, which is why it is repeated on each call
  // until the owner has one.
  if (characterState) return true;
  engine::GameObject* owner = gameObject();
  characterState = owner->GetComponent<CharacterState>();
  body = owner->GetComponent<engine::Rigidbody2D>();
  movement = owner->GetComponent<Movement>();
  controllerAnimator = owner->GetComponent<Controller::ControllerAnimator>();
  controllerStick = owner->GetComponent<Controller::ControllerStick>();
  if (!controllerCollision) controllerCollision = owner->GetComponentInChildren<Controller::ControllerCollision>(true);
  mgAnimDuration = Durations();
  // Reserving here lets AttackEnemy copy up to kTableRoom entries without allocating in the middle
  // of a hit.
  _targets.reserve(Controller::ControllerCollision::kTableRoom);
  return characterState && controllerAnimator && controllerStick;
}

bool AttackBehavior::CanAct() const { return characterState->Free(); }

bool AttackBehavior::Grounded() { return characterState->IsGrounded(CharacterState::kGroundProbe); }

bool AttackBehavior::Moving() const {
  // A fighter without a Movement component counts as standing, so chains that need movement refuse
  // it.
  if (!movement) return false;
  // The engine's approximate float comparison against 0.
  return std::fabs(movement->direction().x) > 1e-6f;
}

bool AttackBehavior::Falling() const { return body && body->velocity().y < 0; }

// Clearing lastState makes UpdateNew treat the coming move as a fresh attack, even when it has the
// same state as the one before. The delay outlasts the animation by the margin: a 0.5 s move sets
// 0.6.
void AttackBehavior::PrepareForAttack(float animDuration) {
  lastState = EState::unknown;
  characterState->delayDuration = animDuration + kMoveMargin;
}

// One table duration sets both the delay and the length handed to the animator. The completion
// carries a combo forward, so a combo step must pass its own Next method here.
void AttackBehavior::StartMove(EState move, Callback completion) {
  float d = mgAnimDuration->GetDuration(move);
  PrepareForAttack(d);
  controllerAnimator->SetTriggerWithCallback(move, false, d, completion);
}

bool AttackBehavior::InCombo() const {
  return indexComboDa != 0 || indexComboDam != 0 || indexComboDichChuyen_1 != 0 || indexComboDichChuyen_2 != 0 ||
         indexComboMeleWeapon != 0;
}

void AttackBehavior::CancelCombo() {
  // Outside a combo nothing is touched, so a hit arriving through ConfigTakeDamage leaves a single
  // move's state as it is.
  if (!InCombo()) return;
  if (Links()) {
    characterState->state = EState::unknown;
    characterState->idle = true;
    controllerStick->CancleCombo();
  }
  // Cleared even when Links fails, so no counter can keep InCombo true.
  indexComboDa = indexComboDam = indexComboDichChuyen_1 = indexComboDichChuyen_2 = indexComboMeleWeapon = 0;
}

// ---- single moves ----

bool AttackBehavior::Dap() {
  if (!Links() || characterState->state != EState::dung_yen) return false;
  StartMove(EState::dap, Callback::Bind(this, &AttackBehavior::EndDap));
  return true;
}

void AttackBehavior::EndDap() {
  // If another move or a reaction has taken over the state meanwhile, this late completion must
  // not raise idle for it. The other End methods test the state for the same reason.
  if (characterState->state == EState::dap) characterState->idle = true;
}

bool AttackBehavior::DaCao() {
  if (!Links() || characterState->state != EState::chay) return false;
  StartMove(EState::dap_cao, Callback::Bind(this, &AttackBehavior::EndDaCao));
  return true;
}

// When the state is already back to dung_yen or chay, the matching animation is started again
// directly; any other state goes through the idle flag.
void AttackBehavior::EndDaCao() {
  if (characterState->state == EState::dung_yen) {
    controllerAnimator->Idle(false);
  } else if (characterState->state == EState::chay) {
    controllerAnimator->Run(false);
  } else {
    characterState->idle = true;
  }
}

bool AttackBehavior::NhayVucDay() {
  // Needs a knocked-out fighter whose delay has run out. StartMove sets a new delay, so repeated
  // calls are refused while it lasts.
  if (!Links() || !characterState->knockout || characterState->delayDuration > 0) return false;
  StartMove(EState::nhay_vuc_day, Callback::Bind(this, &AttackBehavior::EndNhayVucDay));
  return true;
}

void AttackBehavior::EndNhayVucDay() {
  if (characterState->state != EState::nhay_vuc_day) return;
  characterState->state = EState::unknown;
  characterState->idle = true;
}

bool AttackBehavior::ComboNhayDa1() {
  // Links must come first, because Grounded and CanAct both dereference characterState. This is an
  // air move, so touching the ground refuses it.
  if (!Links() || Grounded() || !CanAct()) return false;
  controllerStick->StopFall();
  StartMove(EState::combo_nhay_da_1, Callback::Bind(this, &AttackBehavior::EndComboNhayDa1));
  return true;
}

void AttackBehavior::EndComboNhayDa1() {
  if (characterState->state != EState::combo_nhay_da_1) return;
  characterState->state = EState::unknown;
  characterState->idle = true;
}

bool AttackBehavior::ComboNhayDa2() {
  if (!Links() || Grounded() || !CanAct()) return false;
  controllerStick->StopFall();
  StartMove(EState::combo_nhay_da_2, Callback::Bind(this, &AttackBehavior::EndComboNhayDa2));
  return true;
}

void AttackBehavior::EndComboNhayDa2() {
  if (characterState->state != EState::combo_nhay_da_2) return;
  characterState->state = EState::unknown;
  characterState->idle = true;
}

// ---- chains: while moving, one key per step, up to five ----

bool AttackBehavior::CanComboDa(bool needMove) {
  if (!Links()) return false;
  if (needMove && !Moving()) return false;
  // CanAct opens the chain; a counter above 0 lets a later step through even though the fighter is
  // still busy with the chain itself.
  return CanAct() || indexComboDa > 0;
}

bool AttackBehavior::CanComboDam(bool needMove) {
  if (!Links()) return false;
  if (needMove && !Moving()) return false;
  return CanAct() || indexComboDam > 0;
}

// Counts first, then plays the step. From counter 0 the first key gives 1 and plays first + 0, the
// fifth gives 5 and plays first + 4, and a sixth gives 6 and ends the chain. A different key at
// the head stays queued. On failure the state is reset explicitly, because CancelCombo returns
// early when no counter was raised.
bool AttackBehavior::Chain(std::int32_t& counter, InputKey key, EState first, bool guard, Callback next) {
  if (guard) {
    counter += 1;
    if (controllerStick->PeekInputKey() == key && counter < 6) {
      StartMove(Offset(first, counter - 1), next);
      controllerStick->inputKeys.pop_front();
      return true;
    }
  }
  // The counter was raised before the head was checked; CancelCombo undoes it.
  characterState->state = EState::unknown;
  characterState->idle = true;
  CancelCombo();
  return false;
}

bool AttackBehavior::ComboDa(bool needMove) {
  // The guard is evaluated before the null test because it runs Links, which fills in
  // characterState.
  bool guard = CanComboDa(needMove);
  if (!characterState) return false;
  return Chain(indexComboDa, InputKey::Kick, EState::combo_da_1, guard,
               Callback::Bind(this, &AttackBehavior::NextComboDa));
}

bool AttackBehavior::ComboDam(bool needMove) {
  bool guard = CanComboDam(needMove);
  if (!characterState) return false;
  return Chain(indexComboDam, InputKey::Bunch, EState::combo_dam_1, guard,
               Callback::Bind(this, &AttackBehavior::NextComboDam));
}

// Later steps ask for movement even if the first did not, so a chain begun standing goes on only
// if the fighter is moving when the step completes.
void AttackBehavior::NextComboDa() { ComboDa(true); }
void AttackBehavior::NextComboDam() { ComboDam(true); }

// ---- key sequences: standing or moving, each step needs the expected key at the head ----

bool AttackBehavior::CanComboDichChuyen1() { return Links() && CanAct(); }
bool AttackBehavior::CanComboDichChuyen2() { return Links() && CanAct(); }

// Here the counter rises after a step has started, so it is also the offset. With length 3 the
// counters 0, 1 and 2 play three moves; the last completion arrives with 3, fails the test and
// lets CancelCombo reset. A refused first step changes nothing unless another combo is running,
// which it then cancels.
bool AttackBehavior::Sequence(std::int32_t& counter, InputKey key, std::int32_t length, EState first, Callback next) {
  if (counter < length && (CanAct() || counter > 0) && controllerStick->PeekInputKey() == key) {
    StartMove(Offset(first, counter), next);
    counter += 1;
    controllerStick->inputKeys.pop_front();
    return true;
  }
  CancelCombo();
  return false;
}

bool AttackBehavior::ComboDichChuyen1() {
  // Sequence dereferences characterState and controllerStick, so the links are resolved before it
  // is called.
  if (!Links()) return false;
  return Sequence(indexComboDichChuyen_1, InputKey::Bunch, 3, EState::combo_dich_chuyen_1_1,
                  Callback::Bind(this, &AttackBehavior::NextComboDichChuyen1));
}

bool AttackBehavior::ComboDichChuyen2() {
  if (!Links()) return false;
  return Sequence(indexComboDichChuyen_2, InputKey::Kick, 4, EState::combo_dich_chuyen_2_1,
                  Callback::Bind(this, &AttackBehavior::NextComboDichChuyen2));
}

bool AttackBehavior::ComboMeleWeapon() {
  if (!Links()) return false;
  return Sequence(indexComboMeleWeapon, InputKey::MeleWeaponAttack, 4, EState::combo_mele_weapon_1,
                  Callback::Bind(this, &AttackBehavior::NextComboMeleWeapon));
}

void AttackBehavior::NextComboDichChuyen1() { ComboDichChuyen1(); }
void AttackBehavior::NextComboDichChuyen2() { ComboDichChuyen2(); }

void AttackBehavior::NextComboMeleWeapon() {
  // Charged before the next step is tried, so the final swing costs durability too: a full
  // sequence of four makes four uses.
  UseWeapon();
  ComboMeleWeapon();
}

// Durability goes per completed swing, hit or miss.
void AttackBehavior::UseWeapon() {
  auto* weapons = ServiceLocator::TryGet<Manager::ManagerWeapon>();
  if (!weapons) return;
  WeaponName weapon = characterState->currentWeapon;
  weapons->Use(weapon);
  // Fetched after Use so that the check below sees what this swing left; a weapon at 0 or less
  // announces the change.
  const WeaponDetail* detail = weapons->GetWeaponDetail(weapon);
  if (auto* events = ServiceLocator::TryGet<Manager::ManagerEvents>(); detail && detail->hpCurrent <= 0 && events) {
    events->DispatcherListener(Manager::MyEventId::ChangeWeapon);
  }
}

// ---- revive ----

void AttackBehavior::Revive() {
  if (!Links()) return;
  if (engine::Collider2D* c = reviveCollider.Get()) c->SetEnabled(true);
  StartMove(EState::revive, Callback::Bind(this, &AttackBehavior::EndRevive));
  if (auto* invoke = ServiceLocator::TryGet<Manager::ManagerInvoke>()) {
    // This timer is separate from the move's completion: the collider goes off 1.1 s after the
    // start, however long the revive animation lasts or whether another state replaces it.
    invoke->Invoke(kReviveBlast, Callback::Bind(this, &AttackBehavior::ReviveColliderOff), gameObject());
  }
}

void AttackBehavior::EndRevive() {
  if (characterState->state != EState::revive) return;
  characterState->state = EState::unknown;
  characterState->idle = true;
}

void AttackBehavior::ReviveColliderOff() {
  if (engine::Collider2D* c = reviveCollider.Get()) c->SetEnabled(false);
}

// ---- hits ----

void AttackBehavior::UpdateNew() {
  if (!Links()) return;
  // The flag stays up over several frames, and comparing with lastState turns that into one
  // strike. A combo step brings a new state and strikes again.
  if (characterState->attacking && characterState->state != lastState) {
    lastState = characterState->state;
    AttackEnemy();
  }
}

void AttackBehavior::AttackEnemy() {
  Controller::ControllerCollision* zone = controllerCollision.Get();
  if (!zone) return;
  // A copy: a receiver may change the table while it is being hit.
  _targets.assign(zone->data().begin(), zone->data().end());
  for (const auto& entry : _targets) {
    // An earlier receiver in this pass may have destroyed a later target, whose entry is still in
    // the copy. An entry without a life marker is hit unconditionally.
    if (entry.life && entry.life->destroyed) continue;
    entry.target->TakeDamage(*characterState);
  }
  // Drops the copied entries at once but keeps the vector's capacity for the next strike.
  _targets.clear();
}

void AttackBehavior::OnTriggerEnterEnemy(ITakeDamage& takeDamageBehavior) {
  if (!Links()) return;
  // UpdateNew strikes once per state, so a target arriving after that strike is hit from here.
  // lastState stays unchanged, leaving the zone-wide strike unaffected.
  if (characterState->attacking) takeDamageBehavior.TakeDamage(*characterState);
}

}  // namespace Grimwick::BehaviorBase
