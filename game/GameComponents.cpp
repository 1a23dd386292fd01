#include "game/GameComponents.h"

#include <string>

#include "engine/templates/ComponentRegistry.h"
#include "game/audio/ManagerSound.h"
#include "game/characters/CharacterComponents.h"
#include "game/combat/CombatComponents.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceInitialize.h"
#include "game/enemies/EnemyComponents.h"
#include "game/level/LevelComponents.h"
#include "game/ui/Notification.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/PopupDefeat.h"
#include "game/ui/PopupGameOver.h"
#include "game/ui/PopupHeal.h"
#include "game/ui/PopupPause.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/PopupSettings.h"
#include "game/ui/PopupShop.h"
#include "game/ui/PopupShopPack.h"
#include "game/ui/PopupTop.h"
#include "game/ui/PopupWeapon.h"
#include "game/ui/PopupWeaponPack.h"
#include "game/ui/Promotion.h"
#include "game/ui/PopupVictory.h"
#include "game/ui/SceneGamePlay.h"
#include "game/ui/SceneHome.h"
#include "game/ui/SceneLoading.h"
#include "game/ui/UiHealth.h"
#include "game/ui/UiTimer.h"
#include "game/ui/UiWeapon.h"

namespace Grimwick {

namespace {
template <class T>
void RegisterOnce(const std::string& typeName) {
  engine::ComponentRegistry::RegisterIfAbsent<T>(typeName);
}
}  // namespace

void RegisterGameComponents() {
  RegisterOnce<ServiceInitialize>("ServiceInitialize");
  RegisterOnce<Manager::ManagerInvoke>("ManagerInvoke");
  RegisterOnce<Manager::ManagerSound>("ManagerSound");
  RegisterOnce<UI::SceneLoading>("SceneLoading");
  RegisterOnce<UI::SceneHome>("SceneHome");
  RegisterOnce<UI::PopupPause>("PopupPause");
  RegisterOnce<UI::PopupSettings>("PopupSettings");
  RegisterOnce<UI::PopupConfirm>("PopupConfirm");
  RegisterOnce<UI::PopupRateUs>("PopupRateUs");
  RegisterOnce<UI::PopupWeapon>("PopupWeapon");
  RegisterOnce<UI::PopupWeaponPack>("PopupWeaponPack");
  RegisterOnce<UI::PopupShop>("PopupShop");
  RegisterOnce<UI::PopupShopPack>("PopupShopPack");
  RegisterOnce<UI::PopupTop>("PopupTop");
  RegisterOnce<UI::Promotion>("Promotion");
  RegisterOnce<UI::PopupVictory>("PopupVictory");
  RegisterOnce<UI::PopupDefeat>("PopupDefeat");
  RegisterOnce<UI::PopupGameOver>("PopupGameOver");
  RegisterOnce<UI::PopupHeal>("PopupHeal");
  RegisterOnce<UI::SceneGamePlay>("SceneGamePlay");
  RegisterOnce<UI::Notification>("Notification");
  RegisterOnce<UI::UiHealth>("UiHealth");
  RegisterOnce<UI::UiTimer>("UiTimer");
  RegisterOnce<UI::UiWeapon>("UiWeapon");
  RegisterCharacterComponents();
  RegisterCombatComponents();
  RegisterEnemyComponents();
  RegisterLevelComponents();
}

}  // namespace Grimwick
