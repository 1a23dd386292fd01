/*
 * Draws a diagnostic layer over a world: collision shapes first, then the scene name, then a cross
 * and label for objects in view, so the labels land over the shapes. The shape list is a member
 * handed to the physics world on each draw, which lets its storage carry over between frames.
 */
#include "engine/render/DebugOverlay.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {
constexpr Color kCross{0.45f, 0.95f, 0.55f, 1.0f};
constexpr Color kName{0.92f, 0.92f, 0.92f, 0.9f};
constexpr Color kDynamic{1.0f, 0.62f, 0.25f, 1.0f};
constexpr Color kStatic{0.4f, 0.6f, 1.0f, 1.0f};
constexpr Color kTrigger{1.0f, 0.9f, 0.3f, 0.8f};
constexpr Color kDisabled{0.5f, 0.5f, 0.5f, 0.5f};
constexpr float kCrossHalfPixels = 6.0f;
// Names sit just below the cross.
constexpr float kNameDropPixels = 8.0f;
}  // namespace

void DebugOverlay::Draw(World& world, RenderContext& context) {
  DrawShapes(world, context);
  // Which scene is up, so a person can follow the scene flow before the screens exist.
  context.DrawScreenText({12.0f, 10.0f}, world.ActiveSceneName(), kName);
  const CameraView& view = context.view();
  // Converted to world units so the gap looks the same at any zoom: at 60 pixels per unit, 8
  // pixels are about 0.13 units.
  const float nameDrop = kNameDropPixels / view.PixelsPerUnit();
  for (const auto& object : world.Objects()) {
    if (!object->activeInHierarchy() || object->IsPendingDestroy()) continue;
    const Vector2 at = object->transform().position();
    // The margin of one unit keeps objects just past the edge, whose cross or name may still reach
    // into view.
    if (!view.Sees(at, 1.0f)) continue;
    context.DrawCross(at, kCrossHalfPixels, kCross);
    context.DrawText({at.x, at.y - nameDrop}, object->name(), kName);
  }
}

void DebugOverlay::DrawShapes(World& world, RenderContext& context) {
  world.physics().CollectDebugShapes(_shapes);
  for (const DebugShape& shape : _shapes) {
    // The first match wins: a disabled trigger takes the disabled colour, and an enabled trigger
    // on a dynamic body takes the trigger colour.
    const Color color = !shape.enabled ? kDisabled : shape.trigger ? kTrigger : shape.dynamic ? kDynamic : kStatic;
    if (shape.circle) {
      context.DrawCircle(shape.center, shape.radius, color);
    } else {
      context.DrawPolygon(shape.vertices, shape.vertexCount, color, true);
    }
  }
}

}  // namespace engine
