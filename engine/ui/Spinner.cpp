/*
 * Derives the whole ring from the real-time clock on each draw, keeping no animation state: the
 * clock places the bright dot, and the distance behind it sets each dot's opacity and radius.
 */
#include "engine/ui/Spinner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/RenderContext.h"
#include "engine/templates/FieldReader.h"

namespace engine {

void Spinner::ReadFields(FieldReader& fields) {
  ReadGraphicFields(fields);
  fields.Read("dots", dots);
  fields.Read("turnsPerSecond", turnsPerSecond);
  dots = std::clamp(dots, 3, 24);
}

void Spinner::DrawGraphic(RenderContext& context) {
  const Rect rect = ScreenRect();
  const float size = std::min(rect.width, rect.height);
  if (size <= 0) return;
  const Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  const float ring = size * 0.38f;
  const float dot = size * 0.09f;
  constexpr float kTurn = 6.2831853f;
  // The product is taken in double to keep the fraction of a turn precise as the clock grows.
  const double turns = Time::realtimeSinceStartup() * static_cast<double>(turnsPerSecond);
  const float lead = static_cast<float>(turns - std::floor(turns)) * static_cast<float>(dots);
  const Color base = DrawColor();
  for (int i = 0; i < dots; ++i) {
    // How far this dot trails the bright one, 0 (it) to almost 1 (the one just ahead of it).
    float behind = (lead - static_cast<float>(i)) / static_cast<float>(dots);
    // Wraps into 0 to 1: with 10 dots and lead 2, dot 3 gives -0.1, which becomes 0.9, for an
    // alpha factor of 0.28.
    behind -= std::floor(behind);
    // The quarter turn back puts dot 0 at the top.
    const float angle = kTurn * static_cast<float>(i) / static_cast<float>(dots) - kTurn * 0.25f;
    const Vector2 at{centre.x + std::cos(angle) * ring, centre.y + std::sin(angle) * ring};
    Color c = base;
    c.a *= 0.2f + 0.8f * (1 - behind);
    context.shapes().Disc(at, dot * (0.7f + 0.3f * (1 - behind)), c);
  }
  context.shapes().Flush(context.sdl());
}

}  // namespace engine
