#pragma once

namespace Grimwick {

// Makes the game's components known to the template and scene loader by their type names. Safe to
// call more than once.
void RegisterGameComponents();

}  // namespace Grimwick
