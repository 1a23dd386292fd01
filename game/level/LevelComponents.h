#pragma once

namespace Grimwick {

// Registers the level's components (controller, level data, end gate, elevators, doors, props, prisons,
// pickups) for templates; registering twice changes nothing.
void RegisterLevelComponents();

}  // namespace Grimwick
