/*
 * Sizes a bar as a share of the width it had at Start.
 */
#include "game/ui/UiBar.h"

#include <algorithm>
#include <cmath>

#include "engine/templates/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace Grimwick::UI {

void UiBar::ReadFields(engine::FieldReader& fields) { fields.ReadComponent("progressBar", progressBar); }

void UiBar::Start() {
  if (engine::RectTransform* bar = progressBar.Get()) sizeX = bar->size.x;
}

// With a full width of 200, 0.25 gives 50 and 1.5 is clamped to 200; NaN or infinity leaves the
// bar unchanged.
void UiBar::SetShare(float share) {
  engine::RectTransform* bar = progressBar.Get();
  if (!bar || !std::isfinite(share)) return;
  bar->size.x = sizeX * std::clamp(share, 0.0f, 1.0f);
}

}  // namespace Grimwick::UI
