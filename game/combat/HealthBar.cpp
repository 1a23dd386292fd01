/*
 * Works out a health bar's opacity from the time since it was last shown. Show stamps that moment
 * and switches the component on, and Draw asks Opacity afresh, so no fade state has to be stepped
 * each frame.
 */
#include "game/combat/HealthBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderContext.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::BehaviorItems {

namespace {
bool Span(float seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= 60; }
}  // namespace

void HealthBar::ReadFields(engine::FieldReader& fields) {
  // Checked before anything is kept: a refused record leaves the bar as it was.
  float readShow = showFor;
  float readFade = fadeFor;
  fields.Read("showFor", readShow);
  fields.Read("fadeFor", readFade);
  if (!Span(readShow)) fields.Fail("showFor", "must be between 0 and 60 seconds");
  if (!Span(readFade)) fields.Fail("fadeFor", "must be between 0 and 60 seconds");
  ReadBarFields(fields);
  showFor = readShow;
  fadeFor = readFade;
}

void HealthBar::Show(float fraction) {
  SetFraction(fraction);
  _shownAt = engine::Time::time();
  SetEnabled(true);
}

void HealthBar::SetFraction(float fraction) {
  // std::clamp would let a NaN through, so a fraction that is not finite becomes an empty bar.
  _fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
}

float HealthBar::Opacity() const {
  const double since = engine::Time::time() - _shownAt;
  if (since <= showFor) return 1;
  // Also keeps the division below from dividing by zero.
  if (fadeFor <= 0) return 0;
  // With showFor 2 and fadeFor 0.4, 2.1 seconds after the hit gives 1 - 0.1 / 0.4 = 0.75.
  return static_cast<float>(std::clamp(1.0 - (since - showFor) / fadeFor, 0.0, 1.0));
}

void HealthBar::Draw(engine::RenderContext& context) {
  const float opacity = Opacity();
  if (opacity > 0) DrawBar(context, _fraction, opacity);
}

}  // namespace Grimwick::BehaviorItems
