/*
 * Carries out what happens when an animation graph enters a state. The constructor reads the
 * record's fields once, and each entry then sets the body type, plays the sound and starts the
 * clip, in that order. StartClip runs at once or later through ManagerInvoke, and asks the virtual
 * ClipName which clip to play, so a subclass can change the clip and keep the entry steps.
 */
#include "game/characters/AnimatorState.h"

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::BehaviorBase {

AnimatorState::AnimatorState(const engine::JsonReader& record) {
  record.Read("delay", delay);
  record.Read("animationName", animationName);
  record.Read("loop", loop);
  record.ReadEnum("bodyType", bodyType, engine::RigidbodyType2DNames());
  record.Read("audioClip", audioClip);
  // Loaded with the graph, while the level loads: the first punch must not read a sound file. The
  // cache holds each sound once, so the few the graphs name cost little.
  if (!audioClip.empty()) _sound = engine::AudioClip::TryLoad(audioClip);
}

const engine::AudioClip* AnimatorState::Sound() const { return _sound; }

void AnimatorState::OnStateEnter(engine::Animator& animator) {
  engine::GameObject* character = animator.gameObject();
  if (!character) return;
  if (auto* body = character->GetComponent<engine::Rigidbody2D>()) {
    body->SetBodyType(bodyType);
    // Friction and gravity do not slow a kinematic body, so speed left from the previous state
    // would carry it on.
    if (bodyType == engine::RigidbodyType2D::Kinematic) body->SetVelocity({0, 0});
  }
  if (auto* soundService = ServiceLocator::TryGet<Manager::ManagerSound>(); !audioClip.empty() && soundService) {
    if (const engine::AudioClip* clip = Sound()) soundService->PlayAudio(clip, false);
  }
  if (animationName.empty()) return;
  // The default delay of -1 starts the clip at once, as does a missing ManagerInvoke.
  if (delay <= 0 || !ServiceLocator::ServiceAvailable<Manager::ManagerInvoke>()) {
    StartClip(*character);
    return;
  }
  // The character may be destroyed during the delay; the Ref then yields null and no clip starts.
  engine::Ref<engine::GameObject> target(character);
  ServiceLocator::GetService<Manager::ManagerInvoke>()->Invoke(
      delay,
      [this, target] {
        if (engine::GameObject* go = target.Get()) StartClip(*go);
      },
      character, "notset");
}

const std::string& AnimatorState::ClipName(engine::GameObject&) const { return animationName; }

void AnimatorState::StartClip(engine::GameObject& character) const {
  auto* figure = character.GetComponentInChildren<engine::SkeletonAnimation>();
  if (!figure || !figure->valid()) return;
  figure->state().SetAnimation(0, ClipName(character), loop);
  figure->ApplyNow();
}

}  // namespace Grimwick::BehaviorBase
