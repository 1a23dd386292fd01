#pragma once

#include "engine/core/Math.h"

namespace engine {

// One collider shape in world units, for the renderer's physics overlay.
struct DebugShape {
  bool circle;
  Vector2 center;
  float radius;
  Vector2 vertices[8];
  int vertexCount;
  bool trigger;
  bool enabled;
  bool dynamic;
};

}  // namespace engine
