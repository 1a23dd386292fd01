#pragma once

#include "game/characters/EState.h"

namespace Grimwick {

// Which states leave a fighter on the ground: the reactions that end lying down, the two ways of
// getting up from them, and dying while down. `knockout` belongs to these states alone, so whatever
// leaves them for another state (a bullet's light hit, a revive, the get-up kick) leaves it cleared.
class KnockDown {
 public:
  // The stand-up that follows a reaction ending on the ground; `unknown` for any other state.
  static EState StandUpAfter(EState reaction);
  static bool Is(EState state);
};

}  // namespace Grimwick
