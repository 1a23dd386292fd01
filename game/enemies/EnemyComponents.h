#pragma once

namespace Grimwick {

// Registers the template names of the enemy components; safe to call more than once.
void RegisterEnemyComponents();

}  // namespace Grimwick
