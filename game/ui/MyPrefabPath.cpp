/*
 * Maps popup names to the resource paths of their prefabs.
 */
#include "game/ui/MyPrefabPath.h"

namespace Grimwick::UI {

const std::map<std::string, std::string>& MyPrefabPath::dictionary() {
  // Built on the first call and kept until exit, so the returned reference stays valid. PopupShop
  // and PopupWeapon sit in folders of their own, so a path cannot be derived from the name alone.
  static const std::map<std::string, std::string> paths = {
      {"PopupTop", "Prefab/Ui/PopupTop"},           {"PopupPause", "Prefab/Ui/PopupPause"},
      {"PopupVictory", "Prefab/Ui/PopupVictory"},   {"PopupDefeat", "Prefab/Ui/PopupDefeat"},
      {"PopupSettings", "Prefab/Ui/PopupSettings"}, {"PopupShop", "Prefab/Ui/PopupShop/PopupShop"},
      {"PopupRateUs", "Prefab/Ui/PopupRateUs"},     {"PopupConfirm", "Prefab/Ui/PopupConfirm"},
      {"PopupHeal", "Prefab/Ui/PopupHeal"},         {"PopupWeapon", "Prefab/Ui/PopupWeapon/PopupWeapon"},
      {"PopupGameOver", "Prefab/Ui/PopupGameOver"},
  };
  return paths;
}

}  // namespace Grimwick::UI
