#pragma once

namespace Grimwick::Manager {

// Starts the attribution plugin with the game's application token (a build setting,
// GRIMWICK_ADJUST_TOKEN) for the production environment. Nothing is awaited.
class ManagerAdjust {
 public:
  void Initialize();
};

}  // namespace Grimwick::Manager
