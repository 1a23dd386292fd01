#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/ITakeDamage.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class AudioClip;
class BoxSprite;
class Collider2D;
class FieldReader;
class Template;
}  // namespace engine

namespace Grimwick::BehaviorItems {

// A breakable prop (crate, barrel): takes blows and bullets, breaks once at 0 hp, leaves its wreck or
// disappears, and drops coins from the pool. Only the player's blows and bullets break it (only the
// player fires guns).
//
// Template fields: "itemSprite" (BoxSprite), "itemCollider", "spriteDestroyed" (the wreck's colour; none:
// the prop disappears), "fxPrefab", "coinDrop" ([min, max), default [3, 6]), "coinPrefab", "hp" (10),
// "hitAudioClip", "destroyAudioClip".
class ItemsDestroy : public MyMonoBehavior, public ITakeDamage {
 public:
  static constexpr const char* kPlayerTag = "player";

  ItemsDestroy() : MyMonoBehavior(0) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::BoxSprite> itemSprite;
  engine::Ref<engine::Collider2D> itemCollider;
  bool hasSpriteDestroyed = false;
  engine::Color spriteDestroyed{0.3f, 0.3f, 0.3f, 1};
  const engine::Template* fxPrefab = nullptr;
  int coinDropMin = 3;
  int coinDropMax = 6;
  const engine::Template* coinPrefab = nullptr;
  float hp = 10;
  const engine::AudioClip* hitAudioClip = nullptr;
  const engine::AudioClip* destroyAudioClip = nullptr;

  void TakeDamage(BehaviorBase::CharacterState& characterState) override;
  void TakeDamage(engine::GameObject* from, float damage) override;
  bool CanTakeDamage() override;

  void TakeDamage(float damage);
  void DropCoin();

 protected:
  void Start() override;
  virtual void Destroyed();
};

}  // namespace Grimwick::BehaviorItems
