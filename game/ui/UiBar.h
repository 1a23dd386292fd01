#pragma once

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
class RectTransform;
}  // namespace engine

namespace Grimwick::UI {

// A horizontal bar whose width is a share of the full width it had when it started; the height stays.
class UiBar : public MyMonoBehavior {
 public:
  engine::Ref<engine::RectTransform> progressBar;
  float sizeX = 0;

  // Template field: "progressBar" (the RectTransform that shrinks).
  void ReadFields(engine::FieldReader& fields);

 protected:
  UiBar() : MyMonoBehavior(kUpdate) {}
  void Start() override;
  // `share` is clamped to 0..1; a broken share (NaN) leaves the bar as it was.
  void SetShare(float share);
};

}  // namespace Grimwick::UI
