#pragma once

#include "async/Task.h"
#include "engine/core/Behaviour.h"

namespace Grimwick {

// Start-up component of the first scene: runs the start-up sequence and saves progress when the
// application goes to the background or quits. Its object survives scene loads, since saving on pause
// and quit only works while it exists.
class ServiceInitialize : public engine::Behaviour {
 public:
  // Joins no per-frame list: it only reacts to creation and application notices.
  ServiceInitialize() : engine::Behaviour(0) {}

  // Initialise the services, wait 2000 ms of real time, then load "Loading".
  static async::Task<void> StartGame();
  static void SaveGame();
  static void TrackQuit();

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static constexpr double kStartDelayMs = 2000;

 protected:
  void Awake() override;
};

}  // namespace Grimwick
