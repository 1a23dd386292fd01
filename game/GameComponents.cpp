/*
 * Ties the names that templates and scenes write in their data to the C++ component classes of the
 * game. A single function hands the component registry one name and class at a time, and leaves
 * the character, combat, enemy and level folders to register their own. It has to run before
 * content naming these components is loaded, which is why LevelSandbox calls it ahead of
 * Template::Load.
 */
#include "game/GameComponents.h"

#include <string>

#include "engine/templates/ComponentRegistry.h"
#include "game/audio/ManagerSound.h"
#include "game/bot/AutoplayRoute.h"
#include "game/characters/CharacterComponents.h"
#include "game/combat/CombatComponents.h"
#include "game/core/ManagerInvoke.h"
#include "game/ServiceInitialize.h"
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

// The string is the key and the template argument the class, so renaming a class here leaves
// existing data working, while changing a string breaks the files that use it. Keys carry no
// namespace: UI::PopupPause is plain "PopupPause", so two classes of one name in different
// namespaces would compete for one key. Repeated calls do happen, since LevelSandbox::Open comes
// through here for every level.
void RegisterGameComponents() {
  engine::ComponentRegistry::RegisterIfAbsent<ServiceInitialize>("ServiceInitialize");
  // This and ManagerSound are named by scenes in the game; LevelSandbox adds the same two by type
  // when no scene has supplied them.
  engine::ComponentRegistry::RegisterIfAbsent<Manager::ManagerInvoke>("ManagerInvoke");
  engine::ComponentRegistry::RegisterIfAbsent<Manager::ManagerSound>("ManagerSound");
  engine::ComponentRegistry::RegisterIfAbsent<UI::SceneLoading>("SceneLoading");
  engine::ComponentRegistry::RegisterIfAbsent<UI::SceneHome>("SceneHome");
  engine::ComponentRegistry::RegisterIfAbsent<UI::PopupPause>("PopupPause");
  engine::ComponentRegistry::RegisterIfAbsent<UI::PopupSettings>("PopupSettings");
  engine::ComponentRegistry::RegisterIfAbsent<UI::PopupConfirm>("PopupConfirm");
  engine::ComponentRegistry::RegisterIfAbsent<UI::PopupRateUs>("PopupRateUs");
  engine::ComponentRegistry::RegisterIfAbsent<UI::PopupWeapon>("PopupWeapon");
  engine::ComponentRegistry::RegisterIfAbsent<UI::PopupWeaponPack>("PopupWeaponPack");
  engine::ComponentRegistry::RegisterIfAbsent<UI::PopupShop>("PopupShop");
  engine::ComponentRegistry::RegisterIfAbsent<UI::PopupShopPack>("PopupShopPack");
  engine::ComponentRegistry::RegisterIfAbsent<UI::PopupTop>("PopupTop");
  engine::ComponentRegistry::RegisterIfAbsent<UI::Promotion>("Promotion");
  engine::ComponentRegistry::RegisterIfAbsent<UI::PopupVictory>("PopupVictory");
  engine::ComponentRegistry::RegisterIfAbsent<UI::PopupDefeat>("PopupDefeat");
  engine::ComponentRegistry::RegisterIfAbsent<UI::PopupGameOver>("PopupGameOver");
  engine::ComponentRegistry::RegisterIfAbsent<UI::PopupHeal>("PopupHeal");
  engine::ComponentRegistry::RegisterIfAbsent<UI::SceneGamePlay>("SceneGamePlay");
  engine::ComponentRegistry::RegisterIfAbsent<UI::Notification>("Notification");
  engine::ComponentRegistry::RegisterIfAbsent<UI::UiHealth>("UiHealth");
  engine::ComponentRegistry::RegisterIfAbsent<UI::UiTimer>("UiTimer");
  engine::ComponentRegistry::RegisterIfAbsent<UI::UiWeapon>("UiWeapon");
  // Components of these four folders are added in their own functions, not in the list above.
  RegisterCharacterComponents();
  RegisterCombatComponents();
  RegisterEnemyComponents();
  RegisterLevelComponents();
  // A level carries its route for the bot, which sits above the level's own components.
  engine::ComponentRegistry::RegisterIfAbsent<Bot::AutoplayRoute>("AutoplayRoute");
}

}  // namespace Grimwick
