#pragma once

namespace Grimwick {

// Makes the character components known to templates and the animation state behaviours known to
// animation graphs. Safe to call more than once.
void RegisterCharacterComponents();

}  // namespace Grimwick
