/*
 * Fills and opens the shared message box and turns a press into one of three stored actions. Show
 * picks the visible buttons and stores the actions. Each press handler hands its action to Answer,
 * which closes the box and runs it, and then tracks the click.
 */
#include "game/ui/PopupConfirm.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/ManagerSound.h"
#include "game/services/ManagerFirebaseAnalytics.h"

namespace Grimwick::UI {

namespace {
// The template names whole objects because Show switches them on and off; the Button to bind is
// looked up on each. A missing object or Button gives an empty reference.
engine::Ref<engine::Button> ButtonOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return engine::Ref<engine::Button>(o ? o->GetComponent<engine::Button>() : nullptr);
}
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void PopupConfirm::ReadFields(engine::FieldReader& fields) {
  PopupBase::ReadFields(fields);
  fields.ReadObject("btnYes", btnYes);
  fields.ReadObject("btnNo", btnNo);
  fields.ReadObject("btnOk", btnOk);
  fields.ReadComponent("txtContent", txtContent);
}

void PopupConfirm::Awake() {
  PopupBase::Awake();
  Bind(ButtonOf(btnYes), engine::Callback::Bind(this, &PopupConfirm::OnBtnYesPressed));
  Bind(ButtonOf(btnNo), engine::Callback::Bind(this, &PopupConfirm::OnBtnNoPressed));
  Bind(ButtonOf(btnOk), engine::Callback::Bind(this, &PopupConfirm::OnBtnOkPressed));
}

void PopupConfirm::Show(const std::string& content, std::function<void()> cbYes, std::function<void()> cbNo,
                        std::function<void()> cbOk) {
  if (engine::Text* text = txtContent.Get()) text->text = content;
  // The ok-action alone decides the layout. PopupDefeat passes a yes-action and null for the rest,
  // so yes and no both appear, and no simply closes the box.
  const bool single = static_cast<bool>(cbOk);
  SetShown(btnYes, !single);
  SetShown(btnNo, !single);
  SetShown(btnOk, single);
  callbackYes = std::move(cbYes);
  callbackNo = std::move(cbNo);
  callbackOk = std::move(cbOk);
  // Null clears callbackHide, so closing the box runs nothing by itself; only the pressed button's
  // action follows.
  PopupBase::Show(nullptr);
}

void PopupConfirm::Show(std::function<void()> /*callbackHide*/) {}

void PopupConfirm::Answer(const std::function<void()>& action) {
  mgSound->PlayAudioButtonPressed();
  // Copied first: the action may open this confirmation again with new actions.
  std::function<void()> run = action;
  // Hiding comes before the action: the other way round, a box reopened by the action would be
  // closed again at once.
  Hide();
  if (run) run();
}

void PopupConfirm::OnBtnYesPressed() {
  Answer(callbackYes);
  Manager::ManagerFirebaseAnalytics::TrackClick(uiName, "button_yes");
}

void PopupConfirm::OnBtnNoPressed() {
  Answer(callbackNo);
  Manager::ManagerFirebaseAnalytics::TrackClick(uiName, "button_no");
}

void PopupConfirm::OnBtnOkPressed() {
  Answer(callbackOk);
  Manager::ManagerFirebaseAnalytics::TrackClick(uiName, "button_ok");
}

}  // namespace Grimwick::UI
