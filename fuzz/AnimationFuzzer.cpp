// Animation data: the bytes are read both as an animation graph and as a skeleton, through the parsers
// their cached loaders use, and whatever reads is then played: every skin and clip of a skeleton posed
// over a few frames, every state of a graph entered by its trigger or bool and run through its timeline.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/animation/AnimationDataError.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameComponents.h"

namespace {

// Played clips and states per input: the shipped files hold dozens, and every one of them costs frames
// while the next one adds little the first ones have not reached.
constexpr std::size_t kMostPlayed = 12;

void PlaySkeleton(const engine::SkeletonData& data) {
  engine::Skeleton skeleton(&data);
  for (const engine::SkinData& skin : data.skins()) skeleton.SetSkin(skin.name);
  skeleton.SetToSetupPose();
  skeleton.UpdateWorldTransform();
  engine::AnimationState state(&data);
  std::size_t played = 0;
  for (const engine::AnimationData& animation : data.animations()) {
    if (++played > kMostPlayed) break;
    state.SetAnimation(0, animation.name, true);
    state.SetAnimation(1, animation.name, false);
    for (int frame = 0; frame < 3; ++frame) {
      state.Update(0.37f);
      state.Apply(skeleton);
      skeleton.UpdateWorldTransform();
    }
  }
  for (std::size_t slot = 0; slot < data.slots().size(); ++slot) skeleton.GetAttachment(static_cast<int>(slot));
}

void PlayGraph(const engine::AnimatorController& graph) {
  engine::World world;
  engine::Animator* animator = engine::GameObject::Create("fighter")->AddComponent<engine::Animator>();
  animator->SetController(&graph);
  std::size_t played = 0;
  for (const engine::AnimatorGraphState& state : graph.states()) {
    if (++played > kMostPlayed) break;
    animator->SetTrigger(state.trigger);
    world.Frame(0.02);
    world.Frame(0.3);
  }
  for (const std::string& name : graph.bools()) {
    animator->SetBool(name, !animator->GetBool(name));
    world.Frame(0.02);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    engine::Log::SetConsoleEcho(false);
    Grimwick::RegisterGameComponents();  // the graphs' state behaviours
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    PlaySkeleton(*engine::SkeletonData::Parse(text, "Fuzz.json"));
  } catch (const engine::AnimationDataError&) {
  }
  try {
    PlayGraph(*engine::AnimatorController::Parse(text, "Fuzz.json"));
  } catch (const engine::AnimationDataError&) {
  }
  return 0;
}
