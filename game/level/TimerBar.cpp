/*
 * Turns a start time and a duration into a shrinking bar, worked out afresh at each draw; no
 * remaining time is stored.
 */
#include "game/level/TimerBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::BehaviorItems {

void TimerBar::ReadFields(engine::FieldReader& fields) { ReadBarFields(fields); }

void TimerBar::Begin(float duration) {
  _start = engine::Time::time();
  _duration = std::max(duration, 0.0f);
  gameObject()->SetActive(true);
}

void TimerBar::End() { gameObject()->SetActive(false); }

bool TimerBar::Showing() const { return engine::DrawList::Contains(this); }

float TimerBar::Fraction() const {
  // A zero duration, which is also what a negative one becomes in Begin, counts as run out and
  // never reaches the division.
  if (_duration <= 0) return 0;
  // Begun at 10 s for 4 s, the bar reads 1 - 1/4 = 0.75 at 11 s; the clamp holds it at 0 after 14
  // s.
  const double left = 1.0 - (engine::Time::time() - _start) / _duration;
  return static_cast<float>(std::clamp(left, 0.0, 1.0));
}

void TimerBar::Draw(engine::RenderContext& context) { DrawBar(context, Fraction(), 1); }

}  // namespace Grimwick::BehaviorItems
