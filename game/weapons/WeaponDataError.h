#pragma once

#include <stdexcept>

namespace Grimwick {

// The weapon data file is missing, unreadable or names a weapon twice. Start-up stops on it; nothing
// saved is touched.
class WeaponDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Grimwick
