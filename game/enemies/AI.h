#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
class GameObject;
}  // namespace engine

namespace Grimwick::BehaviorAI {

class AIAttack;
class AIMoveToTarget;

// Finds and keeps the enemy's target: the nearest candidate within `rangeMax` that it can see, kept
// without looking again while it stays within `rangeMax`; in range when closer than `attackRange`.
// Each physics step it thinks first, then lets its attack and its walk act on the result, in that
// order, so a skill drawn in the step the target comes into range still sees the enemy moving.
//
// Template fields: "rangeMax", "targets" (object list; the player when empty).
class AI : public MyMonoBehavior {
 public:
  static constexpr int kRayHits = 10;
  static constexpr float kSightRise = 0.5f;
  static constexpr float kNoTarget = 1000.0f;

  AI() : MyMonoBehavior(kFixedUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::GameObject> currentTarget;
  bool inRange = false;
  float rangeMax = 10;
  std::vector<engine::Ref<engine::GameObject>> targets;
  float attackRange = 2;

  bool CanAttack() const { return inRange && currentTarget; }
  bool CanMove() const { return !inRange && currentTarget; }
  bool InRange(const engine::GameObject& target, float range) const;
  engine::GameObject* FindTarget();
  bool Saw(const engine::GameObject& target, float distance);

  // One step of thinking (without the attack and the walk).
  void Think();
  // Turns the enemy towards its target (unchanged when level with it or without one). Walking turns it
  // only while it moves, and in attack range it stands still: a target that got past it would
  // otherwise be attacked facing away.
  void FaceTarget();

  void FixedUpdateNew() override;

 protected:
  void Start() override;

 private:
  float PlanarDistance(const engine::GameObject& target) const;
  int SightMask(const engine::GameObject& target) const;

  AIAttack* _attack = nullptr;
  AIMoveToTarget* _move = nullptr;
  std::array<engine::RaycastHit2D, kRayHits> _hits{};
};

}  // namespace Grimwick::BehaviorAI
