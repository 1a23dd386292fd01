/*
 * Converts character states to their names and back through one table indexed by the enum's
 * number. EStateToString indexes it directly, while TryParseEState searches it from the start, so
 * a name that parses converts back to the same text.
 */
#include "game/characters/EState.h"

#include <array>

namespace Grimwick {

namespace {
// The order must match the enum exactly, because position is the only link between them: entry 5
// is "cham_dat" and EState::cham_dat is 5. One name too many fails to compile, but a missing one
// does not: the names after it shift down and the last entry is left empty.
constexpr std::array<std::string_view, kEStateCount> kNames = {
    "unknown",
    "dung_yen",
    "chay",
    "chay_can_chien",
    "nhay",
    "cham_dat",
    "hit_vang_2",
    "hit_1",
    "hit_2",
    "hit_3",
    "hit_bi_dap",
    "hit_by_dap_cao",
    "hit_by_nhay_da_1",
    "hit_by_nhay_da_2",
    "hit_by_nhay_vuc_day",
    "hit_by_combo_da_3",
    "hit_by_combo_da_4",
    "hit_by_combo_da_5",
    "hit_by_combo_dam_1",
    "hit_by_combo_dam_2",
    "hit_by_combo_dam_3",
    "hit_by_combo_dam_4",
    "hit_by_combo_dam_5",
    "hit_by_combo_dich_chuyen_1_1",
    "hit_by_combo_dich_chuyen_1_2",
    "hit_by_combo_dich_chuyen_1_3",
    "hit_by_combo_dich_chuyen_2_1",
    "hit_by_combo_dich_chuyen_2_2",
    "hit_by_combo_dich_chuyen_2_3",
    "hit_by_combo_dich_chuyen_2_4",
    "dung_day",
    "dung_day2",
    "died",
    "died_nam_yen",
    "attack_zone_start",
    "dap",
    "nhay_vuc_day",
    "dap_cao",
    "combo_nhay_da_1",
    "combo_nhay_da_2",
    "combo_da_1",
    "combo_da_2",
    "combo_da_3",
    "combo_da_4",
    "combo_da_5",
    "combo_dam_1",
    "combo_dam_2",
    "combo_dam_3",
    "combo_dam_4",
    "combo_dam_5",
    "combo_dich_chuyen_1_1",
    "combo_dich_chuyen_1_2",
    "combo_dich_chuyen_1_3",
    "combo_dich_chuyen_2_1",
    "combo_dich_chuyen_2_2",
    "combo_dich_chuyen_2_3",
    "combo_dich_chuyen_2_4",
    "attack_zone_end",
    "shot_pistol",
    "shot_machinegun",
    "run_and_shooting_pistol",
    "run_and_shooting_machinegun",
    "walk_and_shooting_pistol",
    "walk_and_shooting_machinegun",
    "shot",
    "combo_mele_weapon_1",
    "combo_mele_weapon_2",
    "combo_mele_weapon_3",
    "combo_mele_weapon_4",
    "revive",
    "hit_by_revive",
};
}  // namespace

std::string_view EStateToString(EState state) {
  auto v = static_cast<std::int32_t>(state);
  // The signed test comes before the cast, so a negative number cannot turn into a huge index; 70
  // is the last valid one and 71 gives an empty view.
  return v >= 0 && v < kEStateCount ? kNames[static_cast<std::size_t>(v)] : std::string_view{};
}

bool TryParseEState(std::string_view text, EState& state) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // The match is exact, including case. On failure `state` is left untouched, so the caller's
    // earlier value survives.
    if (kNames[i] == text) {
      state = static_cast<EState>(i);
      return true;
    }
  }
  return false;
}

}  // namespace Grimwick
