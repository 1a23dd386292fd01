#pragma once

#include "game/audio/Vibrate/IManagerVibrate.h"

namespace Grimwick::Vibrate {

// iOS gives the game no vibration: every operation does nothing.
class ManagerVibrateiOS : public IManagerVibrate {
 public:
  void Init() override {}
  void Vibrate(std::int64_t /*milliseconds*/) override {}
  void CancelVibrate() override {}
};

}  // namespace Grimwick::Vibrate
