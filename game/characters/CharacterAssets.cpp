/*
 * Lists the loads as closures and runs none of them itself; whoever receives the list decides when
 * and on which thread each one runs, so no closure may depend on another having finished.
 */
#include "game/characters/CharacterAssets.h"

#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"
#include "engine/templates/Template.h"

namespace Grimwick {

std::vector<std::function<void()>> CharacterAssets::StartUpLoads() {
  // The largest first, so the two warming threads end close together; then the fighters' templates.
  std::vector<std::function<void()>> loads = {[] { engine::SkeletonData::Load("Animation/StickFigure"); },
                                              [] { engine::AnimatorController::Load("Animation/Player"); },
                                              [] { engine::AnimatorController::Load("Animation/Enemy"); }};
  for (const char* fighter : {"Player", "Enemy", "EnemyBrawler", "EnemyWeaponCarrier", "EnemyKicker"}) {
    // Each closure owns its full path, such as "Prefab/Characters/Player", because it runs after
    // this loop has ended.
    loads.push_back([path = std::string("Prefab/Characters/") + fighter] { engine::Template::Load(path); });
  }
  return loads;
}

}  // namespace Grimwick
