#pragma once

namespace engine {

// Registers every engine component that templates may name (physics, audio, camera). Idempotent.
void RegisterEngineComponents();

}  // namespace engine
