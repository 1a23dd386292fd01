#pragma once

#include "game/core/ServiceLocator.h"

namespace GrimwickTest {

// Resets the game's services when it goes. Declared before a fixture's world, it runs once the world's
// objects have left the services they looked up, which the locator destroys.
struct ServicesReset {
  ServicesReset() = default;
  ServicesReset(const ServicesReset&) = delete;
  ServicesReset& operator=(const ServicesReset&) = delete;
  ~ServicesReset() { Grimwick::ServiceLocator::Reset(); }
};

}  // namespace GrimwickTest
