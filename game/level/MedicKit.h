#pragma once

#include "game/level/ItemsDestroy.h"

namespace Grimwick::BehaviorItems {

// A breakable box whose breaking offers the player a heal (the heal popup).
class MedicKit : public ItemsDestroy {
 protected:
  void Destroyed() override;
};

}  // namespace Grimwick::BehaviorItems
