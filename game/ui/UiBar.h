#pragma once

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
class RectTransform;
class Text;
}  // namespace engine

namespace Grimwick::UI {

// A horizontal bar whose width is a share of the full width it had when it started; the height stays.
// It may also write what it measures as a number beside it.
class UiBar : public MyMonoBehavior {
 public:
  engine::Ref<engine::RectTransform> progressBar;
  engine::Ref<engine::Text> txtValue;
  float sizeX = 0;

  // Template fields: "progressBar" (the RectTransform that shrinks), "txtValue" (a Text, optional).
  void ReadFields(engine::FieldReader& fields);

 protected:
  UiBar() : MyMonoBehavior(kUpdate) {}
  void Start() override;
  // `share` is clamped to 0..1; a broken share (NaN) leaves the bar as it was.
  void SetShare(float share);
  // Writes `value` (followed by `unit`) into txtValue when it differs from what is written there; a
  // short number fits the string's own buffer, so a frame that writes one does not allocate.
  void SetValue(int value, const char* unit = "");

 private:
  int _shownValue = -1;
  bool _valueShown = false;
};

}  // namespace Grimwick::UI
