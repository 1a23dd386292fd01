#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/ui/PopupBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Grimwick::UI {

// The shared message box: yes and no, or a single ok when an ok-action is given.
class PopupConfirm : public PopupBase<PopupConfirm> {
 public:
  engine::Ref<engine::GameObject> btnYes, btnNo, btnOk;
  engine::Ref<engine::Text> txtContent;
  std::function<void()> callbackYes, callbackNo, callbackOk;

  // Template fields: "btnYes", "btnNo", "btnOk" (objects with a Button), "txtContent", and PopupBase's.
  void ReadFields(engine::FieldReader& fields);

  void Show(const std::string& content, std::function<void()> cbYes, std::function<void()> cbNo,
            std::function<void()> cbOk);
  // The confirmation only opens with its content and actions; this form opens nothing.
  void Show(std::function<void()> callbackHide) override;

  void OnBtnYesPressed();
  void OnBtnNoPressed();
  void OnBtnOkPressed();

 protected:
  void Awake() override;

 private:
  void Answer(const std::function<void()>& action);
};

}  // namespace Grimwick::UI
