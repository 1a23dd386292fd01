#pragma once

#include <memory>

#include "game/audio/Vibrate/IManagerVibrate.h"

namespace Grimwick::Vibrate {

// Only says in the log what it would do. Builder() is the platform factory; it always hands out the
// Android implementation, whose Init must run before anything else.
class ManagerVibrate : public IManagerVibrate {
 public:
  static std::unique_ptr<IManagerVibrate> Builder();

  void Init() override;
  void Vibrate(std::int64_t milliseconds) override;
  void CancelVibrate() override;
};

}  // namespace Grimwick::Vibrate
