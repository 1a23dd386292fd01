#include "game/characters/CharacterAssets.h"

#include "engine/animation/SkeletonData.h"

namespace Grimwick {

std::vector<std::function<void()>> CharacterAssets::StartUpLoads() {
  // The skeleton the player's and the enemies' templates name.
  return {[] { engine::SkeletonData::Load("Animation/StickFigure"); }};
}

}  // namespace Grimwick
