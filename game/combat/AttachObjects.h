#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "game/characters/InputKey.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class Collider2D;
class FieldReader;
class GameObject;
}  // namespace engine

namespace Grimwick::BehaviorBase {

class CharacterState;

// The interactive level objects (doors, elevators) within a character's reach, in the order they came
// into reach, and the hand-over of a key press to them, at most once a second.
//
// Template fields: "objectTags", "characterState" (the character's; found up the tree when left out).
class AttachObjects : public MyMonoBehavior {
 public:
  static constexpr float kAntiSpam = 1.0f;

  AttachObjects() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  std::vector<std::string> objectTags;
  float antiSpam = 0;
  engine::Ref<CharacterState> characterState;

  const std::vector<engine::Ref<engine::GameObject>>& listObjects() const { return _listObjects; }

  // Whether some object in reach implements IAttach and was given the key.
  bool OnAttackToObjects(InputKey inputKey, const engine::Callback& completedCallback);

  void UpdateNew() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 protected:
  void Awake() override;

 private:
  bool Tagged(const engine::GameObject& object) const;

  static constexpr std::size_t kRoom = 8;
  std::vector<engine::Ref<engine::GameObject>> _listObjects;
  std::vector<engine::Ref<engine::GameObject>> _walk;
};

}  // namespace Grimwick::BehaviorBase
