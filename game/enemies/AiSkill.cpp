/*
 * Maps skill names to their enum values in one table, built on the first call and shared by later
 * ones.
 */
#include "game/enemies/AiSkill.h"

namespace Grimwick {

const engine::EnumTable<AiSkill>& AiSkillNames() {
  // A new AiSkill needs a row here before templates can name it.
  static const engine::EnumTable<AiSkill> names{{"ComboDam1", AiSkill::ComboDam1},
                                                {"ComboDam2", AiSkill::ComboDam2},
                                                {"ComboDa1", AiSkill::ComboDa1},
                                                {"ComboDa2", AiSkill::ComboDa2},
                                                {"DapCao", AiSkill::DapCao}};
  return names;
}

}  // namespace Grimwick
