#include "engine/animation/StickFigurePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Skeleton.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

// How far from its feet a figure and what it holds can reach, in its own units: beyond that from the
// edge of the view it is not drawn at all.
constexpr float kReach = 3.0f;
// What a figure holds is edged in a darker shade of its own colour, this wide (world units, at least a
// pixel), so a pale blade still reads against a pale sky.
constexpr float kEdge = 0.022f;
constexpr float kEdgeShade = 0.35f;

Vector2 Along(Vector2 origin, float degrees, float distance) {
  float r = degrees * kDeg2Rad;
  return {origin.x + std::cos(r) * distance, origin.y + std::sin(r) * distance};
}

}  // namespace

void StickFigurePainter::Paint(RenderContext& context, const Skeleton& skeleton, const Transform& transform) {
  const CameraView& view = context.view();
  const Vector3 scale = transform.lossyScale();
  const float size = std::fabs(scale.y);
  const Vector3 feet = transform.position();
  if (!view.Sees({feet.x, feet.y}, kReach * std::max(size, std::fabs(scale.x)))) return;

  const SkeletonData& data = skeleton.data();
  const auto& bones = data.bones();
  const auto& world = skeleton.world();
  const Color tint = skeleton.color;
  // Widths follow the figure's height, as a world unit of width does on screen.
  const float pixels = size * view.PixelsPerUnit();
  auto toScreen = [&](Vector2 local) {
    Vector3 p = transform.TransformPoint(Vector3(local));
    return view.WorldToScreen({p.x, p.y});
  };
  ShapeBatch& shapes = context.shapes();

  for (std::size_t i = 0; i < bones.size(); ++i) {
    const BoneData& bone = bones[i];
    if (bone.length <= 0) continue;
    const Vector2 start = world[i].position;
    const Vector2 end = Along(start, world[i].angle, bone.length);
    if (bone.circle) {
      shapes.Disc(toScreen((start + end) * 0.5f), bone.length * 0.5f * pixels, tint);
    } else {
      // Round ends half a width across: the next bone's end covers the joint, so no gap opens at any angle.
      shapes.Capsule(toScreen(start), toScreen(end), bone.width * 0.5f * pixels, tint);
    }
  }
  const auto& slots = data.slots();
  for (std::size_t s = 0; s < slots.size(); ++s) {
    const AttachmentData* a = skeleton.GetAttachment(static_cast<int>(s));
    if (!a || a->length <= 0) continue;
    const Skeleton::BoneWorld& bone = world[static_cast<std::size_t>(slots[s].bone)];
    const Vector2 origin = Along(bone.position, bone.angle, a->offset);
    const float angle = bone.angle + a->angle;
    const Vector2 from = toScreen(Along(origin, angle, -a->back));
    const Vector2 to = toScreen(Along(origin, angle, a->length));
    // Weapons keep their own colour, only faded with the tint's alpha.
    const Color color{a->color.r, a->color.g, a->color.b, a->color.a * tint.a};
    const Color edge{color.r * kEdgeShade, color.g * kEdgeShade, color.b * kEdgeShade, color.a};
    const float half = a->width * 0.5f * pixels;
    const float edgeWidth = std::max(kEdge * pixels, 1.0f);
    if (a->round) {
      shapes.Capsule(from, to, half + edgeWidth, edge);
      shapes.Capsule(from, to, half, color);
    } else {
      // The edge runs round the ends too: the bar under it reaches that much further.
      const Vector2 along = (to - from).Normalized() * edgeWidth;
      shapes.Bar(from - along, to + along, half + edgeWidth, edge);
      shapes.Bar(from, to, half, color);
    }
  }
  shapes.Flush(context.sdl());
}

}  // namespace engine
