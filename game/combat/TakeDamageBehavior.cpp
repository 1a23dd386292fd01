/*
 * Takes a fighter through a hit, from deciding whether it lands to standing up again. Melee hits
 * pass the landing rules and the repeat guard, bullets go straight in, and both meet in ApplyHit,
 * which picks a reaction state, shows the effect, takes off health and starts either the reaction
 * or the death animation. Callbacks given to the animator, and the AfterTakeDamage animation
 * event, later hand control back. The methods share characterState, whose state, idle, knockout
 * and delayDuration fields they set, and _hitDatas, which UpdateNew ages.
 */
#include "game/combat/TakeDamageBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterAnimationEvents.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerAnimator.h"
#include "game/characters/KnockDown.h"
#include "game/characters/ManagerAnimDuration.h"
#include "game/combat/AttackBehavior.h"
#include "game/combat/HitFlash.h"
#include "game/combat/HitStop.h"
#include "game/core/ManagerPool.h"
#include "game/core/ObjectPoolExtention.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::BehaviorBase {

using engine::Callback;

namespace {
constexpr const char* kAfterTakeDamage = "AfterTakeDamage";

const Manager::ManagerAnimDuration* DamageDurations() {
  if (auto* animDuration = ServiceLocator::TryGet<Manager::ManagerAnimDuration>()) {
    return animDuration;
  }
  // Without the service, one default table serves every fighter; being static, it keeps the
  // returned pointer valid.
  static const Manager::ManagerAnimDuration table;
  return &table;
}

bool OneOf(EState s, std::initializer_list<EState> states) {
  return std::find(states.begin(), states.end(), s) != states.end();
}

// Carries the offset within one run of states over to another: combo_dam_3 is 2 past combo_dam_1,
// so it maps to the state 2 past hit_by_combo_dam_1. Both runs must stay in the same order and
// without gaps in EState, or attacks get the wrong reaction.
EState Shift(EState from, EState base, EState target) {
  return static_cast<EState>(static_cast<int>(target) + (static_cast<int>(from) - static_cast<int>(base)));
}

bool InRange(EState s, EState first, EState last) {
  return static_cast<int>(s) >= static_cast<int>(first) && static_cast<int>(s) <= static_cast<int>(last);
}
}  // namespace

void TakeDamageBehavior::ReadFields(engine::FieldReader& fields) {
  fields.ReadTemplate("hitEffect", hitEffect);
  fields.Read("delayAfterTakeDamage", delayAfterTakeDamage);
  // Signed while it is checked, so that a negative count is refused instead of wrapping round in
  // the cast below.
  int pool = static_cast<int>(hitEffectPool);
  fields.Read("hitEffectPool", pool);
  if (pool < 0 || pool > kMostHitEffects) fields.Fail("hitEffectPool", "must be between 0 and 256");
  hitEffectPool = static_cast<std::size_t>(pool);
}

void TakeDamageBehavior::Start() {
  Links();
  _hitDatas.reserve(kHitRoom);
  // The sparks of a flurry of hits, made with the level: one pool of them serves every fighter, and
  // each fighter brings its share, since a sweep through a crowd sparks on every one of them at once.
  if (auto* pool = ServiceLocator::TryGet<Manager::ManagerPool>(); hitEffect && pool) {
    pool->Prewarm(hitEffect, hitEffectPool);
    pool->WarmTo(hitEffect, kHitEffectsAtOnce);
  }
  // The animation calls AfterTakeDamage by name through this handler. It is bound to this object,
  // so OnDestroy has to take it out again.
  if (auto* events = gameObject()->GetComponent<CharacterAnimationEvents>()) {
    events->SetCallHandler(kAfterTakeDamage, Callback::Bind(this, &TakeDamageBehavior::AfterTakeDamage));
  }
}

void TakeDamageBehavior::OnDestroy() {
  if (!gameObject()) return;
  if (auto* events = gameObject()->GetComponent<CharacterAnimationEvents>())
    events->RemoveCallHandler(kAfterTakeDamage);
}

bool TakeDamageBehavior::Links() {
  // characterState doubles as the mark that the lookup has been done. Once it is set nothing is
  // searched again, and a missing animator keeps the answer false. The attack behaviour and the
  // hit-stop are optional and do not affect the result.
  if (characterState) return controllerAnimator != nullptr;
  engine::GameObject* owner = gameObject();
  characterState = owner->GetComponent<CharacterState>();
  controllerAnimator = owner->GetComponent<Controller::ControllerAnimator>();
  attackBehavior = owner->GetComponent<AttackBehavior>();
  hitStop = owner->GetComponent<BehaviorItems::HitStop>();
  mgAnimDuration = DamageDurations();
  return characterState && controllerAnimator;
}

bool TakeDamageBehavior::CanTakeDamage() { return Links() && characterState->Health() > 0; }

// ---- landing rules ----

bool TakeDamageBehavior::Forward(const CharacterState& attacker, float victimX) {
  float ax = attacker.transform().position().x;
  bool facesRight = attacker.transform().lossyScale().x > 0;
  bool facesLeft = attacker.transform().lossyScale().x < 0;
  // An attacker at x = 3 facing left misses a victim at x = 5. Equal positions pass whichever way
  // the attacker faces.
  if (victimX > ax && facesLeft) return false;
  if (victimX < ax && facesRight) return false;
  return true;
}

bool TakeDamageBehavior::CanBeHit(CharacterState& beaterState) {
  // A contact with a fighter that is not attacking does no harm.
  if (!beaterState.attacking) return false;
  EState a = beaterState.state;
  float x = transform().position().x;
  // For these moves only the attacker's facing counts; the victim's own CanBeHit is not asked.
  if (OneOf(a,
            {EState::combo_dam_4, EState::combo_dam_5, EState::combo_dich_chuyen_1_2, EState::combo_dich_chuyen_2_3})) {
    return Forward(beaterState, x);
  }
  // These two land whichever way the attacker faces and whatever state the victim is in.
  if (a == EState::combo_dich_chuyen_1_3 || a == EState::combo_dich_chuyen_2_4) return true;
  // This attack has its own test on the victim, CanBeHitKnockout, and ignores facing.
  if (a == EState::dap) return characterState->CanBeHitKnockout();
  return characterState->CanBeHit() && Forward(beaterState, x);
}

bool TakeDamageBehavior::Beaten(const CharacterState& beaterState) const {
  for (const HitData& hit : _hitDatas) {
    // A record lasts until UpdateNew ages it out, so one swing that keeps touching the fighter
    // counts once.
    if (hit.beater == gameObject() && hit.attackEState == beaterState.state) return true;
  }
  return false;
}

void TakeDamageBehavior::TakeDamage(CharacterState& beaterState) {
  if (!Links()) return;
  if (!CanBeHit(beaterState)) return;
  if (characterState->Health() <= 0) return;
  if (Beaten(beaterState)) return;
  // Reached only when the hit is accepted, so a refused one leaves the fighter's own attack alone.
  if (attackBehavior) attackBehavior->ConfigTakeDamage();
  ApplyHit(beaterState.gameObject(), beaterState.state, beaterState.damage);
}

// No landing rules or repeat guard here: two bullets within half a second both take health.
// ApplyHit still records them, but only the melee overload reads the records.
void TakeDamageBehavior::TakeDamage(engine::GameObject* from, float damage) {
  if (!Links()) return;
  ApplyHit(from, EState::shot, damage);
}

// ---- the hit ----

EState TakeDamageBehavior::ReactionFor(EState a) {
  switch (a) {
    case EState::dap:
      return EState::hit_bi_dap;
    case EState::nhay_vuc_day:
      return EState::hit_by_nhay_vuc_day;
    case EState::dap_cao:
      return EState::hit_by_dap_cao;
    case EState::combo_nhay_da_1:
      return EState::hit_by_nhay_da_1;
    case EState::combo_nhay_da_2:
      return EState::hit_by_nhay_da_2;
    case EState::combo_da_1:
    case EState::combo_da_2:
      return EState::hit_1;
    case EState::combo_da_3:
      return EState::hit_by_combo_da_3;
    case EState::combo_da_4:
      // A victim on the ground reacts as to combo_da_3; only one in the air gets the reaction of
      // combo_da_4 itself.
      return characterState && characterState->IsGrounded(CharacterState::kGroundProbe) ? EState::hit_by_combo_da_3
                                                                                        : EState::hit_by_combo_da_4;
    case EState::combo_da_5:
      return EState::hit_by_combo_da_5;
    case EState::shot:
    case EState::combo_mele_weapon_1:
    case EState::combo_mele_weapon_2:
    case EState::combo_mele_weapon_3:
    case EState::combo_mele_weapon_4:
      return EState::hit_1;
    case EState::revive:
      return EState::hit_by_revive;
    default:
      break;
  }
  // The remaining combos have one reaction per step, found by offset: combo_dich_chuyen_2_4 is 3
  // past the first of its run and gives the fourth reaction.
  if (InRange(a, EState::combo_dam_1, EState::combo_dam_5)) {
    return Shift(a, EState::combo_dam_1, EState::hit_by_combo_dam_1);
  }
  if (InRange(a, EState::combo_dich_chuyen_1_1, EState::combo_dich_chuyen_1_3)) {
    return Shift(a, EState::combo_dich_chuyen_1_1, EState::hit_by_combo_dich_chuyen_1_1);
  }
  if (InRange(a, EState::combo_dich_chuyen_2_1, EState::combo_dich_chuyen_2_4)) {
    return Shift(a, EState::combo_dich_chuyen_2_1, EState::hit_by_combo_dich_chuyen_2_1);
  }
  // An attack with no reaction does nothing at all: ApplyHit returns before the effect and the
  // damage.
  return EState::unknown;
}

// Heavy blows are those that knock the victim down, plus the revive blast. They get the larger
// spark and the hit-stop.
bool TakeDamageBehavior::Heavy(EState reaction) {
  return KnockDown::StandUpAfter(reaction) != EState::unknown || reaction == EState::hit_by_revive;
}

float TakeDamageBehavior::LockOut(EState reaction, float duration) {
  // These three use a fixed lock-out whatever the animation's length; the others last their
  // animation plus a margin. The cap below still applies to whichever of them knock down.
  bool longest = reaction == EState::hit_by_nhay_da_2 || reaction == EState::hit_by_combo_da_5 ||
                 reaction == EState::hit_by_combo_dam_5;
  float lockOut = longest ? kHeavyLockOut : duration + kReactionMargin;
  // A fighter knocked down may kick its way up once it lies there, before the stand-up would begin (the
  // reaction's graph hands over to the stand-up just before the reaction ends); a lock-out that outlasted
  // the lying left the get-up kick no moment at all.
  if (KnockDown::StandUpAfter(reaction) != EState::unknown) lockOut = std::min(lockOut, duration - kGetUpWindow);
  return lockOut;
}

void TakeDamageBehavior::ApplyHit(engine::GameObject* beater, EState attack, float damage) {
  EState r = ReactionFor(attack);
  if (r == EState::unknown) return;
  const bool heavy = Heavy(r);
  // Comes before the health test, so a bullet striking a fighter already at zero health still
  // flashes and sparks but changes nothing else.
  ShowHitEffect(r, heavy);
  if (characterState->Health() <= 0) return;
  characterState->SetHealth(characterState->Health() - damage);
  if (characterState->Health() <= 0) {
    Died(beater);
    // A killing blow stops time even when its reaction is a light one. This path returns before
    // the reaction is started and before a record is kept.
    StopTime(beater);
    return;
  }
  float d = mgAnimDuration->GetDuration(r);
  characterState->delayDuration = LockOut(r, d);
  // EndReaction frees the fighter when the reaction is over.
  controllerAnimator->SetTriggerWithCallback(r, false, d, Callback::Bind(this, &TakeDamageBehavior::EndReaction));
  TurnTowards(beater);
  HitData hit;
  hit.attackEState = attack;
  hit.beater = gameObject();
  hit.duration = HitData::kLifetime;
  // Kept only for a hit that was survived; this is the record Beaten looks for when the same
  // attack touches again.
  _hitDatas.push_back(std::move(hit));
  if (heavy) StopTime(beater);
}

void TakeDamageBehavior::StopTime(engine::GameObject* beater) {
  // Only the player carries a hit-stop: blows between enemies elsewhere on the level freeze nothing.
  BehaviorItems::HitStop* stop = hitStop;
  // The victim's own hit-stop comes first, then the attacker's, so it works whether the player
  // takes the blow or deals it. The attacker may be null.
  if (!stop && beater) stop = beater->GetComponent<BehaviorItems::HitStop>();
  if (stop) stop->Begin();
}

void TakeDamageBehavior::EndReaction() {
  characterState->state = EState::unknown;
  characterState->idle = true;
  // Replaces the lock-out of the reaction with the pause set in the template.
  characterState->delayDuration = delayAfterTakeDamage;
  controllerAnimator->Idle(false);
}

void TakeDamageBehavior::TurnTowards(engine::GameObject* beater) {
  if (!beater) return;
  float bx = beater->transform().position().x;
  float x = transform().position().x;
  // With both at the same x there is no side to turn to, so the facing stays.
  if (bx == x) return;
  engine::Vector3 s = transform().localScale();
  // The size is kept and only the sign chosen: a scale of -1.2 becomes 1.2 when the attacker is to
  // the right.
  s.x = std::fabs(s.x) * (bx > x ? 1.0f : -1.0f);
  transform().SetLocalScale(s);
}

void TakeDamageBehavior::Died(engine::GameObject* beater) {
  float d = mgAnimDuration->GetDuration(EState::died);
  characterState->delayDuration = kDeathLockOut;
  // Read before cbDied runs, so nothing the callback does to the character can change which death
  // animation is played.
  bool knockedDown = characterState->knockout;
  if (cbDied && cbDied.OwnerAlive()) cbDied();
  controllerAnimator->SetTriggerWithCallback(knockedDown ? EState::died_nam_yen : EState::died, false, d,
                                             Callback::Bind(this, &TakeDamageBehavior::EndDeath));
  TurnTowards(beater);
}

void TakeDamageBehavior::EndDeath() {
  // Health is read again because it may have been given back during the animation; only a fighter
  // still at zero is switched off.
  if (characterState->Health() <= 0) {
    gameObject()->SetActive(false);
    return;
  }
  // Revived while dying.
  characterState->state = EState::unknown;
  characterState->idle = true;
}

// Height of the spark above the fighter's position, by reaction. Those not listed, such as
// hit_bi_dap, spark at the position itself.
float TakeDamageBehavior::EffectHeight(EState r) {
  if (OneOf(r, {EState::hit_1, EState::hit_by_dap_cao, EState::hit_by_nhay_da_1, EState::hit_by_nhay_da_2,
                EState::hit_by_combo_da_3, EState::hit_by_combo_da_4, EState::hit_by_combo_da_5,
                EState::hit_by_combo_dam_1, EState::hit_by_combo_dam_2, EState::hit_by_combo_dam_3,
                EState::hit_by_combo_dich_chuyen_1_1, EState::hit_by_combo_dich_chuyen_2_1})) {
    return 2.25f;
  }
  if (OneOf(r,
            {EState::hit_vang_2, EState::hit_2, EState::hit_by_nhay_vuc_day, EState::hit_by_combo_dich_chuyen_2_3})) {
    return 1.5f;
  }
  return 0;
}

void TakeDamageBehavior::ShowHitEffect(EState reaction, bool heavy) {
  // The flash does not depend on the pool, so a fighter without a hit effect still shows that it
  // was struck.
  if (auto* flash = gameObject()->GetComponent<BehaviorItems::HitFlash>()) flash->Flash();
  if (!hitEffect || !ServiceLocator::ServiceAvailable<Manager::ManagerPool>()) return;
  engine::GameObject* effect = Manager::ObjectPoolExtention::Spawn(hitEffect);
  if (!effect) return;
  engine::Vector3 p = transform().position();
  p.y += EffectHeight(reaction);
  // A small scatter keeps repeated sparks from landing on one spot. For hit_1 on a fighter at y =
  // 1 the height falls between 3.0 and 3.5.
  p.x += engine::Random::Range(-0.15f, 0.15f);
  p.y += engine::Random::Range(-0.25f, 0.25f);
  effect->transform().SetPosition(p);
  // Copies come back from the pool with the size of their last blow.
  const float size = heavy ? kHeavySpark : 1.0f;
  effect->transform().SetLocalScale({size, size, 1});
}

// ---- ageing and getting up ----

void TakeDamageBehavior::UpdateNew() {
  if (_hitDatas.empty()) return;
  float dt = engine::Time::deltaTime();
  for (HitData& hit : _hitDatas) hit.duration -= dt;
  // Removed in a second pass, as erasing inside the loop above would invalidate its iterators.
  std::erase_if(_hitDatas, [](const HitData& hit) { return hit.duration <= 0; });
}

void TakeDamageBehavior::AfterTakeDamage() {
  if (!Links()) return;
  // The state still names the reaction being played, which decides whether a stand-up follows. For
  // a reaction without a knock-down the answer is unknown and the fighter is simply freed.
  EState standUp = KnockDown::StandUpAfter(characterState->state);
  if (standUp != EState::unknown) {
    StandUp(standUp);
    return;
  }
  characterState->state = EState::unknown;
  characterState->idle = true;
  // Not lying after all (something else took over the state): nothing will stand it up.
  characterState->knockout = false;
}

void TakeDamageBehavior::StandUp(EState state) {
  // A fresh lock-out covers the rise. knockout is left as it is until EndStandUp, so a fighter
  // killed while rising still gets the lying death.
  characterState->delayDuration = kStandUpLockOut;
  controllerAnimator->SetTriggerWithCallback(state, false, mgAnimDuration->GetDuration(state),
                                             Callback::Bind(this, &TakeDamageBehavior::EndStandUp));
}

void TakeDamageBehavior::EndStandUp() {
  characterState->state = EState::unknown;
  characterState->idle = true;
  // Cleared only once the rise has finished, which ends the knock-down.
  characterState->knockout = false;
}

}  // namespace Grimwick::BehaviorBase
