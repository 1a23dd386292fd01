#pragma once

namespace Grimwick {

// How a contact sensor recognises a bullet.
class IBullet {
 public:
  virtual ~IBullet() = default;
  virtual float GetDamage() = 0;
};

}  // namespace Grimwick
