#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/IAttach.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class AudioClip;
class BoxSprite;
class FieldReader;
class GameObject;
}  // namespace engine

namespace Grimwick::BehaviorItems {

// A door that, on any key from a character standing at it, moves everyone in front of it to its exit
// door. It shows open while someone stands in front.
//
// Template fields: "exitDoor" (object), "doorSprite" (BoxSprite), "spriteOpen", "spriteClose" (the
// sprite's colours), "openAudioClip" (sound path). Users come out 4 units below the exit's pivot.
class Door : public MyMonoBehavior, public IAttach {
 public:
  static constexpr float kExitDrop = 4;

  Door() : MyMonoBehavior(0) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::GameObject> exitDoor;
  engine::Ref<engine::BoxSprite> doorSprite;
  engine::Color spriteOpen{0.9f, 0.8f, 0.4f, 1};
  engine::Color spriteClose{0.35f, 0.25f, 0.2f, 1};
  const engine::AudioClip* openAudioClip = nullptr;
  std::vector<engine::Ref<engine::GameObject>> persons;

  void OnAttach(InputKey inputKey, engine::Callback callbackComplete) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 protected:
  void Start() override;

 private:
  void Show(const engine::Color& color);

  std::vector<int> _colliders;  // per entry of `persons`: how many of its colliders are in the area
};

}  // namespace Grimwick::BehaviorItems
