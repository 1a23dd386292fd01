#pragma once

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class GameObject;
}

namespace Grimwick::UI {

// The "Ad loading…" line on a rewarded button while its format has nothing loaded. Only the caption
// comes and goes: the button keeps its look and a tap still asks the facade (which may answer "No ad
// available."). Where no ads facade runs, no caption shows. Added to the button by its popup.
class RewardedAdCaption : public MyMonoBehavior {
 public:
  static constexpr const char* kText = "Ad loading\u2026";
  static constexpr const char* kObjectName = "AdLoadingCaption";

  RewardedAdCaption();

  // Adds the caption to `button` (nothing for a missing button or one that has it already).
  static RewardedAdCaption* AddTo(engine::GameObject* button);

  bool Showing() const;

 protected:
  void Awake() override;
  void UpdateNew() override;

 private:
  engine::Ref<engine::GameObject> _caption;
};

}  // namespace Grimwick::UI
