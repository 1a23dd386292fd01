#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class DrawDigest;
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
  // Adds to `digest` everything Draw reads (its place, colours, picture, text, the camera when it
  // draws in world units), so that the same digest in the next frame means the same pixels, and the
  // renderer may take it from a layer drawn before. False when it cannot promise that (it animates on
  // its own, or reads more than it lists): then it, and everything drawn over it, is drawn afresh.
  virtual bool Digest(DrawDigest& digest, const RenderContext& context) const {
    (void)digest;
    (void)context;
    return false;
  }
  // The screen pixels Draw may write, every one of them inside `area`; false when it cannot say (what
  // draws in world units may be anywhere the camera puts it). Lets the renderer put back a still top of
  // the picture by what lies under it.
  virtual bool ScreenBounds(Rect& area, const RenderContext& context) const {
    (void)area;
    (void)context;
    return false;
  }
  // Whether Draw under a clip rectangle writes, inside it, exactly the pixels it writes without one:
  // fills and pictures copied at their own size do; a picture scaled or flipped on the way may sample
  // otherwise at the clip's edge.
  virtual bool DrawsTheSameClipped() const { return false; }
};

}  // namespace engine
