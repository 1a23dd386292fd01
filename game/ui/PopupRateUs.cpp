/*
 * Collects a star rating and sends the player on by its value. A tap on a star stores the amount
 * and repaints the row; the rate button then opens the store for five stars or swaps the rating
 * view for the feedback form. The send button turns the form's text into a mail link and closes
 * the popup.
 */
#include "game/ui/PopupRateUs.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerData.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/BuildSettings.h"
#include "game/ui/MailLink.h"

namespace Grimwick::UI {

void PopupRateUs::ReadFields(engine::FieldReader& fields) {
  PopupBase::ReadFields(fields);
  fields.ReadObject("rateContainer", rateContainer);
  fields.ReadObject("suggestionContainer", suggestionContainer);
  if (fields.Has("starLight")) fields.ReadResourcePath("starLight", starLight, {".svg"});
  if (fields.Has("starGray")) fields.ReadResourcePath("starGray", starGray, {".svg"});
  fields.ReadObjectList("stars", _starObjects);
  fields.ReadComponent("txtFeedback", txtFeedback);
  fields.ReadComponent("btnRate", btnRate);
  fields.ReadComponent("btnSend", btnSend);
}

void PopupRateUs::Awake() {
  PopupBase::Awake();
  // A star's amount is its place in the template's list plus one, so the list must run from the
  // lowest star to the highest. The amount is captured by value, which gives each button its own
  // number.
  for (std::size_t i = 0; i < _starObjects.size(); ++i) {
    engine::GameObject* star = _starObjects[i].Get();
    if (!star) continue;
    stars.emplace_back(star->GetComponent<engine::Image>());
    const int amount = static_cast<int>(i) + 1;
    Bind(engine::Ref<engine::Button>(star->GetComponent<engine::Button>()),
         engine::Callback::From([this, amount] { OnButtonStar(amount); }, this));
  }
  Bind(btnRate, engine::Callback::Bind(this, &PopupRateUs::OnButtonRate));
  Bind(btnSend, engine::Callback::Bind(this, &PopupRateUs::OnButtonSend));
}

// Puts the popup in its first state, with the rating visible and the form hidden, whatever the
// template had switched on.
void PopupRateUs::Start() {
  if (engine::GameObject* rate = rateContainer.Get()) rate->SetActive(true);
  if (engine::GameObject* form = suggestionContainer.Get()) form->SetActive(false);
}

void PopupRateUs::Show(std::function<void()> callback) {
  PopupBase::Show(std::move(callback));
  mgData->showRateus = true;
}

void PopupRateUs::OnButtonStar(int amount) {
  mgSound->PlayAudioButtonPressed();
  starsAmount = amount;
  FillStars();
  Manager::ManagerFirebaseAnalytics::TrackClick(uiName, "button_start_" + std::to_string(amount));
}

// Stars with an index below starsAmount are lit: an amount of 3 lights indexes 0, 1 and 2 and
// leaves 3 and 4 gray.
void PopupRateUs::FillStars() {
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (engine::Image* image = stars[i].Get())
      image->SetSprite(static_cast<int>(i) < starsAmount ? starLight : starGray);
  }
}

void PopupRateUs::OnButtonRate() {
  mgSound->PlayAudioButtonPressed();
  // Set for any amount, before it is known whether the store or the form follows.
  mgData->isRated = true;
  if (engine::GameObject* rate = rateContainer.Get()) rate->SetActive(false);
  // starsAmount starts at 5, so pressing rate without touching a star also goes to the store.
  if (starsAmount == 5) {
    GoToStore();
    Hide();
  } else if (engine::GameObject* form = suggestionContainer.Get()) {
    form->SetActive(true);
  }
  Manager::ManagerFirebaseAnalytics::TrackClick(uiName, "button_rate");
}

void PopupRateUs::GoToStore() { engine::Application::OpenURL(BuildSettings::storeUrl); }

void PopupRateUs::OnButtonSend() {
  mgSound->PlayAudioButtonPressed();
  // A missing input field sends an empty body.
  SendFeedback(txtFeedback ? txtFeedback->text : std::string());
  if (engine::GameObject* form = suggestionContainer.Get()) form->SetActive(false);
  Hide();
  Manager::ManagerFirebaseAnalytics::TrackClick(uiName, "button_send");
}

void PopupRateUs::SendFeedback(const std::string& body) {
  engine::Application::OpenURL(MailLink::Make(BuildSettings::feedbackMail, kSubject, body));
}

}  // namespace Grimwick::UI
