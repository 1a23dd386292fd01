#pragma once

#include "game/core/MyMonoBehavior.h"

namespace engine {
class AudioClip;
class FieldReader;
}  // namespace engine

namespace Grimwick::BehaviorItems {

// A coin that springs out of a broken prop and is collected when the player touches it, but not in
// its first second: a coin that lands under a player standing still is collected once that second is
// over, without the player having to step off and back on. Collected, it goes back to the pool
// (switched off).
//
// Template field: "takeCoinAudioClip" (sound path). Needs a dynamic body and a trigger collider.
class Coin : public MyMonoBehavior {
 public:
  static constexpr float kDelay = 1;
  static constexpr const char* kPlayerTag = "player";

  Coin() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  const engine::AudioClip* takeCoinAudioClip = nullptr;
  float delay = kDelay;

  void UpdateNew() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 protected:
  void OnEnable() override;

 private:
  static bool IsPlayer(engine::Collider2D* other);
  void Collect();

  int _playerTouches = 0;  // the player's colliders overlapping this coin now
};

}  // namespace Grimwick::BehaviorItems
