#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "game/combat/IAttach.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class AudioClip;
class Animator;
class FieldReader;
}  // namespace engine

namespace Grimwick::Controller {

class ControllerElevator;

// One elevator stop of a building. A character walking into its trigger area opens its doors (and, for
// the player, brings up the up and down buttons); up or down carries everyone then in front of it to
// the stop one floor higher or lower of the same building: frozen, set in the door, hidden while they
// glide there, and released 3.7 s after the press.
//
// Template fields: "buildingIndex", "floorIndex". Riders stand 2.3 units below the stop's pivot.
class Elevator : public MyMonoBehavior, public IAttach {
 public:
  static constexpr const char* Open = "open";
  static constexpr const char* Close = "close";
  static constexpr float kDoorDrop = 2.3f;
  static constexpr float kEnterDoor = 0.2f;
  static constexpr float kStartGlide = 0.75f;
  static constexpr float kGlide = 2.0f;
  static constexpr float kLeaveDoor = 0.75f;

  Elevator();
  ~Elevator() override;

  void ReadFields(engine::FieldReader& fields);

  std::int32_t buildingIndex = 0;
  std::int32_t floorIndex = 0;
  // Template field "moveAudioClip": played as a ride sets off (optional).
  const engine::AudioClip* moveAudioClip = nullptr;

  std::int32_t FloorIndex() const { return floorIndex; }
  std::int32_t BuildingIndex() const { return buildingIndex; }

  void OnAttach(InputKey inputKey, engine::Callback callbackComplete) override;
  void ElevatorMove(std::int32_t floor, engine::Callback callbackComplete);

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct Ride;

  ControllerElevator* _registry = nullptr;
  static constexpr std::size_t kRidesRoom = 2;
  Ride* NewRide();
  std::vector<std::unique_ptr<Ride>> _rides;
  engine::Animator* _animator = nullptr;
};

}  // namespace Grimwick::Controller
