#pragma once

#include <map>

#include "game/characters/EState.h"

namespace Grimwick::Manager {

// How long each state's animation lasts. Actions end on these timers rather than on the animation
// reporting its end, so the table is the game's clock for every move.
class ManagerAnimDuration {
 public:
  ManagerAnimDuration();

  std::map<EState, float> comboDetail;

  // Seconds, or -1 for a state without an entry (the attack-zone markers).
  float GetDuration(EState state) const;
};

}  // namespace Grimwick::Manager
