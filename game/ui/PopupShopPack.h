#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"
#include "game/services/AnalyticsVocabulary.h"

namespace engine {
class Button;
class FieldReader;
class GameObject;
class Text;
}  // namespace engine

namespace Grimwick::Manager {
class ManagerData;
class ManagerSound;
}  // namespace Grimwick::Manager

namespace Grimwick::UI {

// The shop's free coins: a rewarded ad watched to the end pays `coinAmount`, as often as the player
// likes.
class PopupShopPack : public MyMonoBehavior {
 public:
  std::string packName;
  std::int32_t coinAmount = 0;
  Manager::reason reasonId = Manager::reason::get_hard_currency_by_rewarded_ad;
  engine::Ref<engine::Text> txtPackName, txtAmount;
  engine::Ref<engine::GameObject> btnBuyRewarded;
  Manager::ManagerData* mgData = nullptr;
  Manager::ManagerSound* mgSound = nullptr;

  // Template fields: "packName", "coinAmount" (0 or more), "reasonId" (a reason's name), "txtPackName",
  // "txtAmount", "btnBuyRewarded" (an object with a Button).
  void ReadFields(engine::FieldReader& fields);

  void OnBtnRewardedPressed();
  void ClaimRewarded();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Grimwick::UI
