/*
 * Loads a bar's look through local copies that reach the members only at the end, and paints it as
 * two rectangles, the back first so that the fill lies over it.
 */
#include "game/combat/WorldBar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::BehaviorItems {

namespace {
// The fill sits inside the back by this share of the bar's height on every side.
constexpr float kInset = 0.2f;

engine::Color WithOpacity(engine::Color c, float opacity) {
  // Scales the colour's own alpha instead of replacing it: 0.5 at opacity 0.5 gives 0.25.
  c.a *= opacity;
  return c;
}
}  // namespace

void WorldBar::ReadBarFields(engine::FieldReader& fields) {
  engine::Vector2 readSize = size;
  engine::Vector2 readOffset = offset;
  engine::Color readBack = backColor;
  engine::Color readFill = fillColor;
  fields.Read("size", readSize);
  fields.Read("offset", readOffset);
  fields.Read("backColor", readBack);
  fields.Read("fillColor", readFill);
  if (!(readSize.x >= 0 && readSize.y >= 0) || !std::isfinite(readSize.x) || !std::isfinite(readSize.y)) {
    fields.Fail("size", "must be a finite width and height, not negative");
  }
  if (!std::isfinite(readOffset.x) || !std::isfinite(readOffset.y)) fields.Fail("offset", "must be finite");
  // Comes before the assignments, so an error thrown here leaves size, offset and colours
  // untouched.
  ReadSortingFields(fields);
  size = readSize;
  offset = readOffset;
  backColor = readBack;
  fillColor = readFill;
}

void WorldBar::DrawBar(engine::RenderContext& context, float fraction, float opacity) const {
  const engine::Vector2 center = engine::Vector2(transform().position()) + offset;
  const engine::Vector2 half = size * 0.5f;
  context.FillRect(center - half, center + half, WithOpacity(backColor, opacity));
  // Taken from the height for both axes, so the border is equally thick all round.
  const float inset = size.y * kInset;
  const engine::Vector2 min{center.x - half.x + inset, center.y - half.y + inset};
  // A 1 by 0.2 bar has inset 0.04, so half full gives (1 - 0.08) * 0.5 = 0.46.
  const float width = (size.x - 2 * inset) * fraction;
  // An empty share, or a bar no wider than two insets, shows only the back.
  if (width > 0) context.FillRect(min, {min.x + width, center.y + half.y - inset}, WithOpacity(fillColor, opacity));
}

}  // namespace Grimwick::BehaviorItems
