/*
 * Keeps the weapon table and lays the player's progress over the file's data. Loading has a fixed
 * order: the table first, then levels and durability, because those two steps walk the entries
 * already in it. Buying, upgrading, refilling and use change the table in memory only; Save hands
 * the values to the preference store.
 */
#include "game/weapons/ManagerWeapon.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"
#include "game/weapons/WeaponDataError.h"
#include "game/weapons/Weapons.h"

namespace Grimwick::Manager {

void ManagerWeapon::Initialize() { Load(); }

void ManagerWeapon::Load() {
  LoadWeaponData();
  LoadWeaponLevel();
  LoadWeaponCurrentHp();
}

void ManagerWeapon::Save() {
  SaveWeaponLevel();
  SaveWeaponCurrentHp();
  engine::PlayerPrefs::Save();
}

void ManagerWeapon::LoadWeaponData() {
  std::string text;
  if (!engine::Resources::LoadText(kDataPath, text)) {
    throw WeaponDataError(std::string(kDataPath) + ": weapon data not found");
  }
  LoadWeaponData(text, kDataPath);
}

void ManagerWeapon::LoadWeaponData(const std::string& text, const std::string& source) {
  Weapons parsed = Weapons::Parse(text, source);
  // Built aside and swapped in, so a failing file leaves an earlier table as it was.
  std::vector<std::pair<WeaponName, WeaponDetail>> table;
  table.reserve(kWeaponNameCount);
  for (WeaponDetail& detail : parsed.weaponDetails) {
    WeaponName name{};
    // An unknown name ends the table here: this entry and everything after it are left out.
    if (!TryParseWeaponName(detail.weaponName, name)) break;
    for (const auto& [existing, _] : table) {
      if (existing == name) throw WeaponDataError(source + ": weapon \"" + detail.weaponName + "\" is listed twice");
    }
    // Moved only after the loop above, whose error message still reads the name from this entry.
    table.emplace_back(name, std::move(detail));
  }
  weapons = std::move(table);
}

void ManagerWeapon::LoadWeaponLevel() {
  // The level from the data file is the default for a weapon with no saved level.
  for (auto& [name, detail] : weapons) detail.level = engine::PlayerPrefs::GetInt(LevelKey(name), detail.level);
}

void ManagerWeapon::LoadWeaponCurrentHp() {
  // A new player starts at the level-0 durability, not at the maximum of the file's level.
  for (auto& [name, detail] : weapons) detail.hpCurrent = engine::PlayerPrefs::GetFloat(HpKey(name), detail.hp);
}

void ManagerWeapon::SaveWeaponLevel() {
  for (const auto& [name, detail] : weapons) engine::PlayerPrefs::SetInt(LevelKey(name), detail.level);
}

void ManagerWeapon::SaveWeaponCurrentHp() {
  for (const auto& [name, detail] : weapons) engine::PlayerPrefs::SetFloat(HpKey(name), detail.hpCurrent);
}

WeaponDetail* ManagerWeapon::GetWeaponDetail(WeaponName weapon) {
  for (auto& [name, detail] : weapons) {
    if (name == weapon) return &detail;
  }
  return nullptr;
}

const WeaponDetail* ManagerWeapon::GetWeaponDetail(WeaponName weapon) const {
  // The cast only reuses the look-up above, which changes nothing; the result goes back out as
  // const.
  return const_cast<ManagerWeapon*>(this)->GetWeaponDetail(weapon);
}

float ManagerWeapon::GetMaxHp(WeaponName weapon) const {
  const WeaponDetail* d = GetWeaponDetail(weapon);
  // Grows by a fixed step per level: hp 100 with additionHp 20 gives 140 at level 2. The 0 for an
  // unknown weapon makes the durability bar skip its update.
  return d ? d->hp + d->additionHp * static_cast<float>(d->level) : 0.0f;
}

float ManagerWeapon::GetMaxDamage(WeaponName weapon) const {
  const WeaponDetail* d = GetWeaponDetail(weapon);
  return d ? d->damage + d->additionDamage * static_cast<float>(d->level) : 0.0f;
}

void ManagerWeapon::Buy(WeaponName weapon) {
  // Sets the level to 1 whatever it was and leaves durability alone; no coins are taken here.
  if (WeaponDetail* d = GetWeaponDetail(weapon)) d->level = 1;
}

void ManagerWeapon::LevelUp(WeaponName weapon) {
  WeaponDetail* d = GetWeaponDetail(weapon);
  if (!d) return;
  d->level += 1;
  // Must follow the level change, since the maximum depends on it: with hp 100 and additionHp 20,
  // going from level 1 to 2 fills to 140, not 120.
  Refill(weapon);
}

void ManagerWeapon::Refill(WeaponName weapon) {
  if (WeaponDetail* d = GetWeaponDetail(weapon)) d->hpCurrent = GetMaxHp(weapon);
}

void ManagerWeapon::Use(WeaponName weapon) {
  WeaponDetail* d = GetWeaponDetail(weapon);
  if (!d) return;
  // With 3 left and 5 per hit this gives -2, which still counts as worn out because the checks ask
  // for more than 0.
  d->hpCurrent -= d->hpPerHit;
  // The running level adds this up for its end-of-level report.
  if (auto* levelService = ServiceLocator::TryGet<Controller::ControllerLevel>()) {
    levelService->Use(weapon, d->hpPerHit);
  }
}

int ManagerWeapon::WeaponAmount() const {
  int count = 0;
  for (const auto& [name, detail] : weapons) {
    // Bare hands get no special treatment here, unlike in WeaponCycle::Usable: they count only if
    // their own entry passes.
    if (detail.level > 0 && detail.hpCurrent > 0) ++count;
  }
  return count;
}

std::string ManagerWeapon::LevelKey(WeaponName weapon) { return "level_" + std::string(WeaponNameToString(weapon)); }

std::string ManagerWeapon::HpKey(WeaponName weapon) { return "hp_" + std::string(WeaponNameToString(weapon)); }

}  // namespace Grimwick::Manager
