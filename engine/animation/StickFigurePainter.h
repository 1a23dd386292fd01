#pragma once

namespace engine {

class RenderContext;
class Skeleton;
class Transform;

// Draws a posed skeleton as a stick figure: every bone with a length as a thick limb with round ends
// (or a filled head), then what the slots hold, placed by the figure's transform and drawn with smooth
// edges in one batch. Widths are world units, so figures thicken as the camera zooms in. Limbs take the
// skeleton's tint; what the slots hold keeps its own colour.
class StickFigurePainter {
 public:
  static void Paint(RenderContext& context, const Skeleton& skeleton, const Transform& transform);
};

}  // namespace engine
