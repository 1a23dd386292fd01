#pragma once

#include <cstdint>

namespace Grimwick::Vibrate {

// Making the phone vibrate, one implementation per platform.
class IManagerVibrate {
 public:
  virtual ~IManagerVibrate() = default;
  virtual void Init() = 0;
  virtual void Vibrate(std::int64_t milliseconds) = 0;
  virtual void CancelVibrate() = 0;
};

}  // namespace Grimwick::Vibrate
