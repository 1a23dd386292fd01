#pragma once

namespace engine {

class RenderContext;
class Skeleton;
class Transform;

// Draws a posed skeleton as a stick figure: every bone with a length as a thick limb (or a filled head),
// then what the slots hold, all in the skeleton's tint, placed by the figure's transform.
class StickFigurePainter {
 public:
  static void Paint(RenderContext& context, const Skeleton& skeleton, const Transform& transform);
};

}  // namespace engine
