#include "game/level/ItemsDestroy.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/BoxSprite.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/core/ManagerPool.h"
#include "game/core/ObjectPoolExtention.h"
#include "game/core/ServiceLocator.h"
#include "game/level/LevelSound.h"

namespace Grimwick::BehaviorItems {

namespace {
// A template asking for thousands of coins would stall the frame; no prop needs more than this.
constexpr int kMostCoins = 50;
}  // namespace

void ItemsDestroy::ReadFields(engine::FieldReader& fields) {
  fields.ReadComponent("itemSprite", itemSprite);
  fields.ReadComponent("itemCollider", itemCollider);
  if (fields.Has("spriteDestroyed")) {
    fields.Read("spriteDestroyed", spriteDestroyed);
    hasSpriteDestroyed = true;
  }
  fields.ReadTemplate("fxPrefab", fxPrefab);
  if (fields.Has("coinDrop")) {
    std::vector<int> range;
    fields.Read("coinDrop", range);
    if (range.size() != 2) fields.Fail("coinDrop", "expected [min, max]");
    // A prop drops Random.Range(min, max) coins: a range upside down or below nothing is no range.
    if (range[0] < 0 || range[1] < range[0]) fields.Fail("coinDrop", "expected [min, max] with 0 <= min <= max");
    coinDropMin = range[0];
    coinDropMax = range[1];
  }
  fields.ReadTemplate("coinPrefab", coinPrefab);
  fields.Read("hp", hp);
  hitAudioClip = Controller::LevelSound::Read(fields, "hitAudioClip");
  destroyAudioClip = Controller::LevelSound::Read(fields, "destroyAudioClip");
}

void ItemsDestroy::Start() {
  if (!itemSprite) itemSprite = gameObject()->GetComponent<engine::BoxSprite>();
  if (!itemCollider) itemCollider = gameObject()->GetComponent<engine::Collider2D>();
  // The coins and the effect of the break are made with the level, not in the frame the prop breaks.
  if (auto* pool = ServiceLocator::TryGet<Manager::ManagerPool>()) {
    const int most = std::min(std::max(coinDropMax - 1, 0), kMostCoins);
    if (coinPrefab && most > 0) pool->Prewarm(coinPrefab, static_cast<std::size_t>(most));
    if (fxPrefab) pool->Prewarm(fxPrefab, 1);
  }
}

bool ItemsDestroy::CanTakeDamage() { return gameObject()->activeInHierarchy() && hp > 0; }

void ItemsDestroy::TakeDamage(BehaviorBase::CharacterState& characterState) {
  // Props are the player's to break: an enemy's swing that catches a crate or a medic kit beside the
  // player would drop the player's coins or open the player's heal offer.
  if (!characterState.gameObject()->CompareTag(kPlayerTag)) return;
  TakeDamage(characterState.damage);
}

void ItemsDestroy::TakeDamage(engine::GameObject* /*from*/, float damage) { TakeDamage(damage); }

void ItemsDestroy::TakeDamage(float damage) {
  if (!CanTakeDamage()) return;
  hp -= damage;
  // With 10 hp and blows of 4 the prop goes to 6, 2 and -2, breaking on the third. Destroyed is
  // virtual, so a subclass can change how the prop breaks and the coins still follow.
  if (hp <= 0) {
    Destroyed();
    DropCoin();
  } else {
    Controller::LevelSound::PlayOnce(hitAudioClip);
  }
}

void ItemsDestroy::Destroyed() {
  const engine::Vector3 at = transform().position();
  if (fxPrefab) Manager::ObjectPoolExtention::Spawn(fxPrefab, nullptr, {at.x, at.y}, engine::Quaternion());
  if (hasSpriteDestroyed) {
    if (engine::BoxSprite* sprite = itemSprite.Get()) sprite->color = spriteDestroyed;
    // The wreck stays visible, so its collider is switched off to let things pass through it.
    if (engine::Collider2D* collider = itemCollider.Get()) collider->SetEnabled(false);
  } else {
    gameObject()->SetActive(false);
  }
  Controller::LevelSound::PlayOnce(destroyAudioClip);
}

void ItemsDestroy::DropCoin() {
  if (!coinPrefab) return;
  const engine::Vector3 at = transform().position();
  int count = engine::Random::Range(coinDropMin, coinDropMax);
  if (count > kMostCoins) count = kMostCoins;
  for (int i = 0; i < count; ++i) {
    Manager::ObjectPoolExtention::Spawn(coinPrefab, nullptr, {at.x, at.y}, engine::Quaternion());
  }
}

}  // namespace Grimwick::BehaviorItems
