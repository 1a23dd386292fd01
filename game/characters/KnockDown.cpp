/*
 * Sorts states by whether the fighter is on the ground, with one switch as the source for both
 * questions. A new reaction that ends lying down needs a case here, or ControllerAnimator clears
 * `knockout` on entering it.
 */
#include "game/characters/KnockDown.h"

namespace Grimwick {

EState KnockDown::StandUpAfter(EState reaction) {
  switch (reaction) {
    case EState::hit_3:
    case EState::hit_bi_dap:
    case EState::hit_by_dap_cao:
    case EState::hit_by_combo_da_3:
    case EState::hit_by_combo_da_4:
    case EState::hit_by_combo_dam_3:
    case EState::hit_by_combo_dam_4:
    case EState::hit_by_combo_dich_chuyen_1_2:
    case EState::hit_by_combo_dich_chuyen_1_3:
    case EState::hit_by_combo_dich_chuyen_2_2:
    case EState::hit_by_combo_dich_chuyen_2_3:
    case EState::hit_by_combo_dich_chuyen_2_4:
      return EState::dung_day;
    case EState::hit_vang_2:
    case EState::hit_by_nhay_da_1:
    case EState::hit_by_nhay_da_2:
    case EState::hit_by_nhay_vuc_day:
    case EState::hit_by_combo_da_5:
    case EState::hit_by_combo_dam_5:
      return EState::dung_day2;
    default:
      return EState::unknown;
  }
}

// hit_3 counts through its stand-up dung_day; hit_1 maps to unknown and does not. The stand-ups
// and died_nam_yen have no follow-up, so they are named directly.
bool KnockDown::Is(EState state) {
  return StandUpAfter(state) != EState::unknown || state == EState::dung_day || state == EState::dung_day2 ||
         state == EState::died_nam_yen;
}

}  // namespace Grimwick
