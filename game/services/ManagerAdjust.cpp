#include "game/services/ManagerAdjust.h"

#include "engine/core/Log.h"
#include "vell/core/Adjust/AdjustConfig.h"
#include "vell/core/Adjust/IAdjust.h"
#include "vell/core/PluginManager.h"

// The token identifies the game to the attribution service; it is set per build and never logged.
// Set by the build (CMake cache GRIMWICK_ADJUST_TOKEN); this default only serves builds without it.
#ifndef GRIMWICK_ADJUST_TOKEN
#define GRIMWICK_ADJUST_TOKEN "g7rw1ck0ad5t"
#endif

namespace Grimwick::Manager {

void ManagerAdjust::Initialize() {
  auto adjust = Vell::PluginManager::CreatePlugin<Vell::IAdjust>();
  if (!adjust) {
    engine::Log::Error("manager adjust: the attribution plugin is not available");
    return;
  }
  Vell::AdjustConfig config;
  config.SetToken(GRIMWICK_ADJUST_TOKEN).SetEnvironment(Vell::AdjustEnvironment::Production);
  adjust->Initialize(config);
}

}  // namespace Grimwick::Manager
