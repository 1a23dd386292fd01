#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// A ring of dots, one bright and the others fading behind it, going round on real time: "busy" for a
// screen that has nothing else to show yet (start-up), turning even while game time stands still.
class Spinner : public Graphic {
 public:
  Spinner() { raycastTarget = false; }

  int dots = 10;
  float turnsPerSecond = 0.8f;

  // Template fields: "dots" (3 to 24), "turnsPerSecond", and Graphic's.
  void ReadFields(FieldReader& fields);

  void DrawGraphic(RenderContext& context) override;
};

}  // namespace engine
