#pragma once

#include "game/combat/WorldBar.h"

namespace Grimwick::BehaviorItems {

// A fighter's health over its head in world space, shown when it is hit: it stays for `showFor`
// seconds of game time after the last hit and then fades out over `fadeFor`. It is drawn only while
// switched on, and whoever shows it switches it off once it has faded, so a crowd that was never hit
// costs nothing.
//
// Template fields: the bar's (WorldBar), "showFor", "fadeFor".
class HealthBar : public WorldBar {
 public:
  HealthBar() : WorldBar({1.2f, 0.14f}, {0, 2.55f}, {0.08f, 0.08f, 0.08f, 0.8f}, {0.9f, 0.16f, 0.12f, 1}) {}

  float showFor = 2.0f;
  float fadeFor = 0.4f;

  void ReadFields(engine::FieldReader& fields);

  // Switches the bar on at `fraction` (0 to 1) of full health, fully opaque from now.
  void Show(float fraction);
  // Changes the level without showing it again (health given back while the bar is up).
  void SetFraction(float fraction);
  float Fraction() const { return _fraction; }
  // 1 while it stays, falling to 0 over the fade.
  float Opacity() const;
  bool Faded() const { return Opacity() <= 0; }

  void Draw(engine::RenderContext& context) override;

 private:
  float _fraction = 1;
  double _shownAt = 0;
};

}  // namespace Grimwick::BehaviorItems
