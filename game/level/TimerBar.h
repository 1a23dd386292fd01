#pragma once

#include "game/combat/WorldBar.h"

namespace Grimwick::BehaviorItems {

// A small bar in world space that runs down over a span of game time, so a player sees how long is
// left before something happens (a hostage walking free). It reads the game clock when drawn, so it
// stands still while time does (a popup holds the time scale at 0) and costs nothing per frame.
// It is shown while its object is switched on; whoever starts it switches it off when the wait is over.
//
// Template fields: the bar's (WorldBar).
class TimerBar : public WorldBar {
 public:
  TimerBar() : WorldBar({1.4f, 0.18f}, {0, 0}, {0.1f, 0.1f, 0.1f, 0.75f}, {1.0f, 0.76f, 0.03f, 1}) {}

  void ReadFields(engine::FieldReader& fields);

  // Switches the bar on, full, to run down over `duration` seconds of game time from now.
  void Begin(float duration);
  void End();
  bool Showing() const;
  // 1 when just begun, 0 once the time is up.
  float Fraction() const;

  void Draw(engine::RenderContext& context) override;

 private:
  double _start = 0;
  float _duration = 0;
};

}  // namespace Grimwick::BehaviorItems
