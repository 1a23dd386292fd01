#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "game/ui/PopupBase.h"
#include "game/weapons/WeaponName.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Grimwick::UI {

class PopupWeaponPack;

// The weapon picker before a level: the chosen weapon's damage and durability, one card per weapon,
// and the play button that starts the next level.
class PopupWeapon : public PopupBase<PopupWeapon> {
 public:
  engine::Ref<engine::Text> txtWeaponDamage, txtWeaponHp;
  // The coin balance, beside the prices (optional). The top bar steps aside while the popup is up: the
  // popup fills the screen and its close sits where the bar's settings would.
  engine::Ref<engine::Text> txtCoin;
  engine::Ref<engine::Image> imgWeapon;
  std::vector<std::string> weaponTexture;  // pictures, indexed by WeaponName
  engine::Ref<engine::Button> btnStartGame;
  WeaponName curWeapon = WeaponName::kick_and_punch;

  // Template fields: "txtWeaponDamage", "txtWeaponHp", "imgWeapon", "weaponTexture" (pictures),
  // "btnStartGame", and PopupBase's.
  void ReadFields(engine::FieldReader& fields);

  void OnSelectWeapon(const std::string& weaponName);
  void ShowWeaponDetail(WeaponName weaponName, float damage, float maxHp, float currentHp, const std::string& sprite);
  void UpdateWeaponDetail();
  void OnBtnStartGamePressed();
  bool HaveLevel() const;
  void StartGame();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void UpdateCoin();

  engine::Callback _onUpdateWeaponDetail;
  engine::Callback _onUpdateCoin;
  bool _hidTopBar = false;
  // Set from the play press until the level starts: a second press while the interstitial runs (or
  // loads) would start the level twice.
  bool _startPending = false;
  std::vector<PopupWeaponPack*> _cards;  // kept to reuse its storage
};

}  // namespace Grimwick::UI
