#include "game/combat/HealthBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderContext.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::BehaviorItems {

namespace {
// The fill sits inside the back by this share of the bar's height on every side.
constexpr float kInset = 0.2f;

bool Span(float seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= 60; }

engine::Color WithOpacity(engine::Color c, float opacity) {
  c.a *= opacity;
  return c;
}
}  // namespace

void HealthBar::ReadFields(engine::FieldReader& fields) {
  // Read into locals first: a refused record leaves the bar as it was.
  engine::Vector2 readSize = size;
  engine::Vector2 readOffset = offset;
  engine::Color readBack = backColor;
  engine::Color readFill = fillColor;
  float readShow = showFor;
  float readFade = fadeFor;
  fields.Read("size", readSize);
  fields.Read("offset", readOffset);
  fields.Read("backColor", readBack);
  fields.Read("fillColor", readFill);
  fields.Read("showFor", readShow);
  fields.Read("fadeFor", readFade);
  if (!(readSize.x >= 0 && readSize.y >= 0) || !std::isfinite(readSize.x) || !std::isfinite(readSize.y)) {
    fields.Fail("size", "must be a finite width and height, not negative");
  }
  if (!std::isfinite(readOffset.x) || !std::isfinite(readOffset.y)) fields.Fail("offset", "must be finite");
  if (!Span(readShow)) fields.Fail("showFor", "must be between 0 and 60 seconds");
  if (!Span(readFade)) fields.Fail("fadeFor", "must be between 0 and 60 seconds");
  ReadSortingFields(fields);
  size = readSize;
  offset = readOffset;
  backColor = readBack;
  fillColor = readFill;
  showFor = readShow;
  fadeFor = readFade;
}

void HealthBar::Show(float fraction) {
  SetFraction(fraction);
  _shownAt = engine::Time::time();
  SetEnabled(true);
}

void HealthBar::SetFraction(float fraction) {
  _fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
}

float HealthBar::Opacity() const {
  const double since = engine::Time::time() - _shownAt;
  if (since <= showFor) return 1;
  if (fadeFor <= 0) return 0;
  return static_cast<float>(std::clamp(1.0 - (since - showFor) / fadeFor, 0.0, 1.0));
}

void HealthBar::Draw(engine::RenderContext& context) {
  const float opacity = Opacity();
  if (opacity <= 0) return;
  // World units and unscaled: the bar keeps its size whichever way the fighter faces.
  const engine::Vector2 center = engine::Vector2(transform().position()) + offset;
  const engine::Vector2 half = size * 0.5f;
  context.FillRect(center - half, center + half, WithOpacity(backColor, opacity));
  const float inset = size.y * kInset;
  const engine::Vector2 min{center.x - half.x + inset, center.y - half.y + inset};
  const float width = (size.x - 2 * inset) * _fraction;
  if (width > 0) context.FillRect(min, {min.x + width, center.y + half.y - inset}, WithOpacity(fillColor, opacity));
}

}  // namespace Grimwick::BehaviorItems
