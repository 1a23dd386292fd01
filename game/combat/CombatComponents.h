#pragma once

namespace Grimwick {

// Registers the template names of the combat components; safe to call more than once.
void RegisterCombatComponents();

}  // namespace Grimwick
