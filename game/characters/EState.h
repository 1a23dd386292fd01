#pragma once

#include <cstdint>
#include <string_view>

namespace Grimwick {

// A character's situation. Each name is also the trigger that enters the matching state of the
// character's animation graph; duration and hit tables are keyed by the numbers, so keep them.
enum class EState : std::int32_t {
  unknown = 0,
  dung_yen = 1,
  chay = 2,
  chay_can_chien = 3,
  nhay = 4,
  cham_dat = 5,
  hit_vang_2 = 6,
  hit_1 = 7,
  hit_2 = 8,
  hit_3 = 9,
  hit_bi_dap = 10,
  hit_by_dap_cao = 11,
  hit_by_nhay_da_1 = 12,
  hit_by_nhay_da_2 = 13,
  hit_by_nhay_vuc_day = 14,
  hit_by_combo_da_3 = 15,
  hit_by_combo_da_4 = 16,
  hit_by_combo_da_5 = 17,
  hit_by_combo_dam_1 = 18,
  hit_by_combo_dam_2 = 19,
  hit_by_combo_dam_3 = 20,
  hit_by_combo_dam_4 = 21,
  hit_by_combo_dam_5 = 22,
  hit_by_combo_dich_chuyen_1_1 = 23,
  hit_by_combo_dich_chuyen_1_2 = 24,
  hit_by_combo_dich_chuyen_1_3 = 25,
  hit_by_combo_dich_chuyen_2_1 = 26,
  hit_by_combo_dich_chuyen_2_2 = 27,
  hit_by_combo_dich_chuyen_2_3 = 28,
  hit_by_combo_dich_chuyen_2_4 = 29,
  dung_day = 30,
  dung_day2 = 31,
  died = 32,
  died_nam_yen = 33,
  attack_zone_start = 34,
  dap = 35,
  nhay_vuc_day = 36,
  dap_cao = 37,
  combo_nhay_da_1 = 38,
  combo_nhay_da_2 = 39,
  combo_da_1 = 40,
  combo_da_2 = 41,
  combo_da_3 = 42,
  combo_da_4 = 43,
  combo_da_5 = 44,
  combo_dam_1 = 45,
  combo_dam_2 = 46,
  combo_dam_3 = 47,
  combo_dam_4 = 48,
  combo_dam_5 = 49,
  combo_dich_chuyen_1_1 = 50,
  combo_dich_chuyen_1_2 = 51,
  combo_dich_chuyen_1_3 = 52,
  combo_dich_chuyen_2_1 = 53,
  combo_dich_chuyen_2_2 = 54,
  combo_dich_chuyen_2_3 = 55,
  combo_dich_chuyen_2_4 = 56,
  attack_zone_end = 57,
  shot_pistol = 58,
  shot_machinegun = 59,
  run_and_shooting_pistol = 60,
  run_and_shooting_machinegun = 61,
  walk_and_shooting_pistol = 62,
  walk_and_shooting_machinegun = 63,
  shot = 64,
  combo_mele_weapon_1 = 65,
  combo_mele_weapon_2 = 66,
  combo_mele_weapon_3 = 67,
  combo_mele_weapon_4 = 68,
  revive = 69,
  hit_by_revive = 70,
};

inline constexpr int kEStateCount = 71;

// The state's name ("" outside the range); a view of static text, so asking allocates nothing.
std::string_view EStateToString(EState state);
bool TryParseEState(std::string_view text, EState& state);

}  // namespace Grimwick
