#pragma once

#include <memory>

#include "game/audio/Vibrate/IManagerVibrate.h"

namespace engine {
class NativeObject;
}

namespace Grimwick::Vibrate {

// The Android vibrator service, taken from the engine player's current activity by Init.
class ManagerVibrateAndroid : public IManagerVibrate {
 public:
  void Init() override;
  // Both fail with NullReferenceException until Init has run.
  void Vibrate(std::int64_t milliseconds) override;
  void CancelVibrate() override;

 private:
  std::shared_ptr<engine::NativeObject> _vibrator;
};

}  // namespace Grimwick::Vibrate
