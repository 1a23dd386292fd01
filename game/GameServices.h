#pragma once

namespace Grimwick {

// The one list of the game's plain services, in the order they are built: later ones look up earlier
// ones while they initialise. The game's start-up (ServiceLocator::InitializeAsync, defined beside this)
// builds all of them; a level opened on its own builds the few its characters and props look up.
class GameServices {
 public:
  GameServices() = delete;

  // The services a level needs, for a level opened outside the scene flow: those already registered are
  // used as they are, the others are built and owned by the locator until its Reset.
  static void AddLevelServices();

 private:
  friend class ServiceLocator;
  enum class Scope;

  template <class T>
  static T* Build(Scope scope);
  static void AddPlainServices(Scope scope);
};

}  // namespace Grimwick
