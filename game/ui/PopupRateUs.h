#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/PopupBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
}  // namespace engine

namespace Grimwick::UI {

// Five stars: five send the player to the store, fewer open a feedback form that goes out by mail.
class PopupRateUs : public PopupBase<PopupRateUs> {
 public:
  static constexpr const char* kSubject = "Grimwick User Message";

  engine::Ref<engine::GameObject> rateContainer, suggestionContainer;
  std::string starLight, starGray;  // pictures (resource paths)
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Ref<engine::InputField> txtFeedback;
  engine::Ref<engine::Button> btnRate, btnSend;
  int starsAmount = 5;

  // Template fields: "rateContainer", "suggestionContainer", "starLight", "starGray", "stars" (a list of
  // star objects, each with an Image and a Button), "txtFeedback", "btnRate", "btnSend", PopupBase's.
  void ReadFields(engine::FieldReader& fields);

  void Show(std::function<void()> callbackHide) override;
  void OnButtonStar(int amount);
  void FillStars();
  void OnButtonRate();
  void GoToStore();
  void OnButtonSend();
  void SendFeedback(const std::string& body);

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> _starObjects;
};

}  // namespace Grimwick::UI
