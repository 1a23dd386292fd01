#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"
#include "game/weapons/WeaponDetail.h"
#include "game/weapons/WeaponName.h"
#include "game/weapons/WeaponOffer.h"

namespace engine {
class Button;
class FieldReader;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Grimwick::Manager {
class ManagerAdmob;
class ManagerData;
class ManagerEvents;
class ManagerSound;
class ManagerWeapon;
}  // namespace Grimwick::Manager

namespace Grimwick::UI {

// One weapon's card in the weapon popup: exactly one of buy, refill or upgrade, for coins or for a
// rewarded ad. Tapping the card's picture selects the weapon in the popup.
class PopupWeaponPack : public MyMonoBehavior {
 public:
  WeaponName weaponName = WeaponName::kick_and_punch;
  engine::Ref<engine::Text> txtCostUnlock, txtCostUpgrade, txtCostRefill;
  engine::Ref<engine::Image> imgBackground, imgIcon;
  engine::Ref<engine::GameObject> btnBuy, btnUpgrade, btnUpgradeRewarded, btnRefill, btnRefillRewarded, iconLock;
  // The frame that marks the card of the weapon the popup shows; optional.
  engine::Ref<engine::GameObject> frameSelected;
  engine::Ref<engine::Button> btnSelect;
  std::string imgBackgroundBlue, imgBackgroundGray;  // pictures (resource paths)

  Manager::ManagerAdmob* mgAd = nullptr;
  Manager::ManagerData* mgData = nullptr;
  Manager::ManagerEvents* mgEvent = nullptr;
  Manager::ManagerSound* mgSound = nullptr;
  Manager::ManagerWeapon* mgWeapon = nullptr;
  WeaponDetail weaponDetail;

  // Template fields: "weaponName", the three cost texts, "imgBackground", "imgIcon", the five buttons
  // and "iconLock" (objects with a Button), "btnSelect" (a Button), "imgBackgroundBlue",
  // "imgBackgroundGray" (pictures), "frameSelected" (an object).
  void ReadFields(engine::FieldReader& fields);

  void RefeshUi();
  void HideAll();
  void ShowLock();
  void ShowRefill();
  void ShowUpgrade();
  int GetRefillCost() const;

  void OnBtnBuy();
  void OnBtnUpgrade();
  void OnBtnRefill();
  void OnBtnUpgradeRewarded();
  void OnBtnRefillRewarded();
  void OnBtnSelect();
  void ShowSelected(bool selected);
  void ShowConfirmOutOfCoin();

  // What one button trades and how it is reported; the five handlers only pick theirs.
  struct Trade;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Sound, the trade (for coins at once, or for a rewarded ad when it has been watched), its report, and
  // the click whether or not the trade went through. `price` is what the sink reports: the coins a coin
  // trade spends, or the one ad watched. The trades are the card's constants, alive for the whole run.
  void Run(const Trade& trade, int price);
  void Report(const Trade& trade, int price, int missing) const;
  int MissingDurability() const;
};

}  // namespace Grimwick::UI
