#include "game/level/TimerBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::BehaviorItems {

namespace {
// The fill sits inside the back by this share of the bar's height on every side.
constexpr float kInset = 0.2f;
}  // namespace

void TimerBar::ReadFields(engine::FieldReader& fields) {
  // Read into locals first: a refused record leaves the bar as it was.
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
  ReadSortingFields(fields);
  size = readSize;
  offset = readOffset;
  backColor = readBack;
  fillColor = readFill;
}

void TimerBar::Begin(float duration) {
  _start = engine::Time::time();
  _duration = std::max(duration, 0.0f);
  gameObject()->SetActive(true);
}

void TimerBar::End() { gameObject()->SetActive(false); }

bool TimerBar::Showing() const { return engine::DrawList::Contains(this); }

float TimerBar::Fraction() const {
  if (_duration <= 0) return 0;
  const double left = 1.0 - (engine::Time::time() - _start) / _duration;
  return static_cast<float>(std::clamp(left, 0.0, 1.0));
}

void TimerBar::Draw(engine::RenderContext& context) {
  // World units and unscaled: the bar keeps its size whichever way its holder faces.
  const engine::Vector2 center = engine::Vector2(transform().position()) + offset;
  const engine::Vector2 half = size * 0.5f;
  context.FillRect(center - half, center + half, backColor);
  const float inset = size.y * kInset;
  const engine::Vector2 min{center.x - half.x + inset, center.y - half.y + inset};
  const float width = (size.x - 2 * inset) * Fraction();
  if (width > 0) context.FillRect(min, {min.x + width, center.y + half.y - inset}, fillColor);
}

}  // namespace Grimwick::BehaviorItems
