#pragma once

#include <vector>

#include "engine/physics/DebugShape.h"

namespace engine {

class RenderContext;
class World;

// The developer's view of a world: the physics shapes, then a cross and the name at every active
// object. Drawn on top of the drawables, so a scene is readable before it has any art.
class DebugOverlay {
 public:
  DebugOverlay() { _shapes.reserve(128); }
  void Draw(World& world, RenderContext& context);

 private:
  void DrawShapes(World& world, RenderContext& context);

  std::vector<DebugShape> _shapes;  // reused every frame
};

}  // namespace engine
