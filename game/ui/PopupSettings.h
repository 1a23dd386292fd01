#pragma once

#include "game/ui/PopupSoundSettings.h"

namespace Grimwick::UI {

// The settings opened from the top bar outside levels: sound toggles, the version and the debug panel.
// Its clicks count as the home screen's.
class PopupSettings : public PopupSoundSettings<PopupSettings> {
 protected:
  UiName ClickName() const override { return UiName::scene_home; }
};

}  // namespace Grimwick::UI
