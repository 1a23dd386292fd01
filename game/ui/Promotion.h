#pragma once

#include "game/core/MyMonoBehavior.h"

namespace Grimwick::UI {

// A button (on the same object) that opens the store page of another of the maker's games.
class Promotion : public MyMonoBehavior {
 public:
  void OnButtonPromotionPressed();

 protected:
  void Awake() override;
};

}  // namespace Grimwick::UI
