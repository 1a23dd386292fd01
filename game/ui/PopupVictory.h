#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "game/ui/PopupBase.h"

namespace engine {
class AudioClip;
class Button;
class Text;
}  // namespace engine

namespace Grimwick::UI {

// Closes a won level: shows its time and counts, pays the level's coins (more for a watched rewarded
// ad), saves them at once and goes home through the loading screen.
class PopupVictory : public PopupBase<PopupVictory> {
 public:
  static constexpr std::int32_t kBonus = 100;
  static constexpr std::int32_t kRewardedBonus = 500;

  PopupVictory() {
    uiCategory = UiCategory::Popup;
    uiName = UiName::popup_victory;
  }

  engine::Ref<engine::Text> timeCompleted, rescued, eliminated;
  // Optional: the coins picked up in the level, and what each button pays ("+150").
  engine::Ref<engine::Text> coinsCollected, txtClaimAmount, txtRewardedAmount;
  engine::Ref<engine::Button> btnClaim, btnRewarded;
  const engine::AudioClip* audioClip = nullptr;

  // Template fields: "timeCompleted", "rescued", "eliminated" (Text), "btnClaim", "btnRewarded" (Button),
  // "audioClip" (a sound's resource path), and PopupBase's.
  void ReadFields(engine::FieldReader& fields);

  // "mm:ss" of the minutes and seconds parts of the time span; hours are not shown.
  static std::string FormatTime(float seconds);

  void ConfigText();
  void OnBtnClaimPressed();
  void OnBtnRewardedPressed();
  void Claim(std::int32_t amount);
  void NextLevel();
  void ClaimRewarded();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
};

}  // namespace Grimwick::UI
