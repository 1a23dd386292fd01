#pragma once

#include "game/ui/PopupSoundSettings.h"

namespace Grimwick::UI {

// The pause menu of a level: sound toggles, resume, back home, the version and the debug panel.
class PopupPause : public PopupSoundSettings<PopupPause> {
 public:
  engine::Ref<engine::Button> btnResume, btnMainMenu;

  // Template fields: "btnResume", "btnMainMenu", and the shared ones.
  void ReadFields(engine::FieldReader& fields);

  void OnBtnResumePressed();
  void OnBtnMainMenuPressed();

 protected:
  void Awake() override;
};

}  // namespace Grimwick::UI
