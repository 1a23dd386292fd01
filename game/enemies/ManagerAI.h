#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
}

namespace Grimwick {
namespace BehaviorBase {
class CharacterState;
}
namespace Controller {
class ControllerPlayer;
}
}  // namespace Grimwick

namespace Grimwick::Manager {

// The level's enemy registry: switches enemies on within 15 units of the player and off beyond, so only
// nearby enemies think, move and animate, and forgets the dead.
//
// A new game must not lose the enemies of its own level, which register in the same frame as the level
// starts and in no fixed order: PrepareForNewGame drops only the enemies registered in earlier frames,
// so the new level's enemies stay listed whether their start ran before or after it.
//
// Template field: "prepareOnStart" (start a game by itself, where no level controller does it).
class ManagerAI : public MyMonoBehavior {
 public:
  static constexpr float kActiveDistance = 15.0f;

  ManagerAI() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  Controller::ControllerPlayer* controllerPlayer = nullptr;
  bool playing = false;
  bool prepareOnStart = false;

  const std::vector<engine::Ref<BehaviorBase::CharacterState>>& listAi() const { return _listAi; }

  void AddAI(BehaviorBase::CharacterState& characterState);
  void PrepareForNewGame();
  void EndGame() { playing = false; }

  void UpdateNew() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RemoveAt(std::size_t index);

  std::vector<engine::Ref<BehaviorBase::CharacterState>> _listAi;
  std::vector<std::int64_t> _registeredIn;  // the frame each entry of _listAi registered in
};

}  // namespace Grimwick::Manager
