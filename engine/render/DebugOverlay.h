#pragma once

namespace engine {

class RenderContext;
class World;

// The developer's view of a world: a cross and the name at every active object. Drawn on top of the
// drawables, so a scene is readable before it has any art.
class DebugOverlay {
 public:
  void Draw(const World& world, RenderContext& context) const;
};

}  // namespace engine
