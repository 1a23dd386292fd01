#pragma once

#include <string>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/json/JsonReader.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace Grimwick::BehaviorBase {

// On entering its graph state: give the character the state's body type, play the state's sound, and
// start its skeletal clip on the figure (after `delay` if one is set).
//
// Graph record fields: "delay", "animationName", "loop", "bodyType" ("dynamic", "kinematic", "static"),
// "audioClip" (a sound's resource path).
class AnimatorState : public engine::StateMachineBehaviour {
 public:
  AnimatorState() = default;
  explicit AnimatorState(const engine::JsonReader& record);

  float delay = -1;
  std::string animationName;
  bool loop = true;
  engine::RigidbodyType2D bodyType = engine::RigidbodyType2D::Dynamic;
  std::string audioClip;

  void OnStateEnter(engine::Animator& animator) override;

  // The clip to start for this character (the plain name here).
  virtual const std::string& ClipName(engine::GameObject& character) const;
  // Starts the clip on the first figure among the character's children; without one nothing happens.
  void StartClip(engine::GameObject& character) const;

 private:
  const engine::AudioClip* Sound() const;

  const engine::AudioClip* _sound = nullptr;
};

}  // namespace Grimwick::BehaviorBase
