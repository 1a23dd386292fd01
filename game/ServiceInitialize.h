#pragma once

#include <cstdint>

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

  // > 0: once the services are up, the run goes straight to the gameplay scene playing this level
  // number (the command line's --level Level_N); 0: the normal flow to the home screen.
  static inline std::int32_t startLevel = 0;

 protected:
  void Awake() override;
};

}  // namespace Grimwick
