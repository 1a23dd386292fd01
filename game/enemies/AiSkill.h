#pragma once

#include <cstdint>

#include "engine/json/EnumTable.h"

namespace Grimwick {

// The moves an enemy may pick; the enemy controller carries each out.
enum class AiSkill : std::int32_t {
  ComboDam1 = 0,
  ComboDam2 = 1,
  ComboDa1 = 2,
  ComboDa2 = 3,
  DapCao = 4,
};

// The names the skills are written with in templates.
const engine::EnumTable<AiSkill>& AiSkillNames();

}  // namespace Grimwick
