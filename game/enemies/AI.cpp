/*
 * Chooses a target, judges whether it is close enough to strike, and drives the attack and walk
 * components found on the same object from one fixed step. Think writes currentTarget and inRange;
 * both Step calls then read them through CanAttack and CanMove, so Think must run first. Sight
 * costs a raycast, which is spent only while choosing a target, not while holding one.
 */
#include "game/enemies/AI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/combat/FightLayers.h"
#include "game/core/ServiceLocator.h"
#include "game/enemies/AIAttack.h"
#include "game/enemies/AIMoveToTarget.h"
#include "game/enemies/ManagerAI.h"

namespace Grimwick::BehaviorAI {

void AI::ReadFields(engine::FieldReader& fields) {
  fields.Read("rangeMax", rangeMax);
  fields.ReadObjectList("targets", targets);
}

void AI::Start() {
  // Targets named in the template win; the player is added only to an empty list.
  if (auto* player = ServiceLocator::TryGet<Controller::ControllerPlayer>(); targets.empty() && player) {
    targets.emplace_back(player->gameObject());
  }
  _attack = gameObject()->GetComponent<AIAttack>();
  _move = gameObject()->GetComponent<AIMoveToTarget>();
  if (auto* ai = ServiceLocator::TryGet<Manager::ManagerAI>()) {
    if (auto* state = gameObject()->GetComponent<BehaviorBase::CharacterState>()) {
      ai->AddAI(*state);
    }
  }
}

float AI::PlanarDistance(const engine::GameObject& target) const {
  engine::Vector3 a = transform().position();
  engine::Vector3 b = target.transform().position();
  return std::hypot(b.x - a.x, b.y - a.y);
}

bool AI::InRange(const engine::GameObject& target, float range) const { return PlanarDistance(target) < range; }

int AI::SightMask(const engine::GameObject& target) const {
  using BehaviorBase::FightLayers;
  // Attack zones and bullets neither block sight nor stand for a fighter (its body does), and the
  // looker's own side does not hide the target: otherwise a crowd of them fills the ten hits before the
  // ray reaches the target, and everyone behind the first few is blind.
  int skip = (1 << FightLayers::kPlayerZone) | (1 << FightLayers::kEnemyZone) | (1 << FightLayers::kBullet);
  const int own = gameObject()->layer();
  // Skipped when both share a layer, since masking it would hide the target too. The bounds keep
  // the shift within an int.
  if (own != target.layer() && own >= 0 && own < 32) skip |= 1 << own;
  return ~skip;
}

bool AI::Saw(const engine::GameObject& target, float distance) {
  engine::Vector3 own = transform().position();
  engine::Vector3 at = target.transform().position();
  // The ray climbs a fixed 0.5 over the horizontal offset, whatever the target's height: for a
  // target 4 units to the right the direction is (4, 0.5).
  int count = engine::Physics2D::Raycast({own.x, own.y}, {at.x - own.x, kSightRise}, distance, _hits.data(), kRayHits,
                                         SightMask(target));
  for (int i = 0; i < count; ++i) {
    engine::Collider2D* c = _hits[static_cast<std::size_t>(i)].collider;
    if (!c) continue;
    engine::GameObject* object = c->gameObject();
    if (object->CompareTag("obstructions")) return false;
    engine::Rigidbody2D* body = c->attachedRigidbody();
    // Comparing the body's object as well lets a collider on a child of the target count as the
    // target.
    if (object == &target || (body && body->gameObject() == &target)) return true;
  }
  return false;
}

engine::GameObject* AI::FindTarget() {
  engine::GameObject* best = nullptr;
  float bestDistance = kNoTarget;
  for (const auto& ref : targets) {
    engine::GameObject* target = ref.Get();
    if (!target) continue;
    float d = PlanarDistance(*target);
    if (!(d < bestDistance)) continue;
    // bestDistance moves only after sight succeeds, so a hidden candidate cannot shut out a
    // visible one farther off: with one hidden at 3 and one visible at 6, the one at 6 is chosen.
    if (d < rangeMax && Saw(*target, rangeMax)) {
      best = target;
      bestDistance = d;
    }
  }
  return best;
}

void AI::Think() {
  engine::GameObject* target = currentTarget.Get();
  if (target && InRange(*target, rangeMax)) {
    inRange = InRange(*target, attackRange);
    return;
  }
  inRange = false;
  // inRange stays false in the step that finds a target, even one at 1.5 with attackRange 2; the
  // next Think sets it.
  currentTarget = FindTarget();
}

void AI::FaceTarget() {
  engine::GameObject* target = currentTarget.Get();
  if (!target) return;
  const float dx = target->transform().position().x - transform().position().x;
  if (dx == 0) return;
  engine::Vector3 s = transform().localScale();
  // Taking the absolute value first keeps the size and lets dx alone set the sign: -1.2 with a
  // target to the right becomes 1.2.
  s.x = std::fabs(s.x) * (dx > 0 ? 1.0f : -1.0f);
  transform().SetLocalScale(s);
}

void AI::FixedUpdateNew() {
  Think();
  if (_attack && _attack->IsEnabled() && _attack->updateActive) _attack->Step();
  if (_move && _move->IsEnabled() && _move->updateActive) _move->Step();
}

}  // namespace Grimwick::BehaviorAI
