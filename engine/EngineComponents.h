#pragma once

namespace engine {

// Registers every engine component that templates may name (physics, audio, rendering, animation).
// Idempotent; a type already registered (a test's stand-in) is left as it is.
void RegisterEngineComponents();

}  // namespace engine
