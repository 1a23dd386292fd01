#include "game/characters/CharacterAssets.h"

#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"

namespace Grimwick {

std::vector<std::function<void()>> CharacterAssets::StartUpLoads() {
  // What the player's and the enemies' templates name, in the order a level first needs them.
  return {[] { engine::AnimatorController::Load("Animation/Player"); },
          [] { engine::SkeletonData::Load("Animation/StickFigure"); },
          [] { engine::AnimatorController::Load("Animation/Enemy"); }};
}

}  // namespace Grimwick
