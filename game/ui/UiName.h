#pragma once

#include <cstdint>

namespace Grimwick::UI {

// A screen's identity in analytics and ads calls; the numbers are stable.
enum class UiName : std::int32_t {
  scene_loading = 0,
  scene_home = 1,
  scene_game_play = 2,
  popup_top = 3,
  popup_pause = 4,
  popup_shop = 5,
  popup_settings = 6,
  popup_confirm = 7,
  popup_weapon = 8,
  popup_victory = 9,
  popup_defeat = 10,
  popup_rate = 11,
  popup_gameover = 12,
  popup_heal = 13,
};

}  // namespace Grimwick::UI
