#include "engine/render/DebugOverlay.h"

#include "engine/core/World.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {
constexpr Color kCross{0.45f, 0.95f, 0.55f, 1.0f};
constexpr Color kName{0.92f, 0.92f, 0.92f, 0.9f};
constexpr float kCrossHalfPixels = 6.0f;
// Names sit just below the cross.
constexpr float kNameDropPixels = 8.0f;
}  // namespace

void DebugOverlay::Draw(const World& world, RenderContext& context) const {
  const CameraView& view = context.view();
  const float nameDrop = kNameDropPixels / view.PixelsPerUnit();
  for (const auto& object : world.Objects()) {
    if (!object->activeInHierarchy() || object->IsPendingDestroy()) continue;
    const Vector2 at = object->transform().position();
    if (!view.Sees(at, 1.0f)) continue;
    context.DrawCross(at, kCrossHalfPixels, kCross);
    context.DrawText({at.x, at.y - nameDrop}, object->name(), kName);
  }
}

}  // namespace engine
