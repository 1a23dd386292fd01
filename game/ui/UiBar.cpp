/*
 * Scales the bar from the width saved at Start, and rewrites the number only when it changes.
 */
#include "game/ui/UiBar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/templates/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Grimwick::UI {

void UiBar::ReadFields(engine::FieldReader& fields) {
  fields.ReadComponent("progressBar", progressBar);
  fields.ReadComponent("txtValue", txtValue);
}

void UiBar::Start() {
  if (engine::RectTransform* bar = progressBar.Get()) sizeX = bar->size.x;
}

void UiBar::SetShare(float share) {
  engine::RectTransform* bar = progressBar.Get();
  if (!bar || !std::isfinite(share)) return;
  // Scaling the saved width keeps repeated calls from compounding: from 200, a share of 0.5 gives
  // 100 every time.
  bar->size.x = sizeX * std::clamp(share, 0.0f, 1.0f);
}

void UiBar::SetValue(int value, const char* unit) {
  engine::Text* text = txtValue.Get();
  // The flag lets a first value of -1 through, though it equals the initial _shownValue; a new
  // unit alone is not written.
  if (!text || (_valueShown && value == _shownValue)) return;
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text->text.assign(digits, end);
  text->text.append(unit, std::strlen(unit));
  _shownValue = value;
  _valueShown = true;
}

}  // namespace Grimwick::UI
