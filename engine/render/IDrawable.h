#pragma once

#include <string>

namespace engine {

class RenderContext;

// Anything the renderer draws: figures, sprites, UI. Drawables sort by sorting layer (SortingLayers),
// then by order within the layer (lower first), then by when they joined the draw list.
class IDrawable {
 public:
  virtual ~IDrawable() = default;
  virtual const std::string& SortingLayerName() const = 0;
  virtual int SortingOrder() const = 0;
  // Only called while the drawable is on the draw list.
  virtual void Draw(RenderContext& context) = 0;
};

}  // namespace engine
