/*
 * Gives each kind of analytics value its own scoped enumeration and a Name overload that turns it
 * into text. No enumerator has an explicit number, so each enumeration counts up from 0 in the
 * order written, and that number is the index of the text in the source file's table. Reordering,
 * inserting or removing an enumerator therefore needs the same change at the same place in the
 * table. Separate types keep a value of one kind from being passed where another is expected.
 */
#pragma once

#include <cstdint>
#include <string_view>

// The analytics event vocabulary. Values travel by name only: the names below are what the analytics
// backend and its dashboards match on, misspellings included, so they must never be "corrected".
namespace Grimwick::Manager {

enum class category : std::int32_t {
  scene_home,
  scene_loading,
  scene_play,
  dialog_shop,
  dialog_booster,
  dialog_defeat,
  dialog_rate,
  dialog_settings,
  dialog_victory,
  dialog_heal,
  dialog_gameover,
  dialog_confirm,
  dialog_pause,
  dialog_top,
  dialog_weapon,
};
enum class event_name : std::int32_t {
  track_ad,
  track_play,
  track_soft_curency,
  track_booster,
  track_click,
  conversion_complete_rewarded,
  conversion_complete_interstitial,
  conversion_complete_rewarded_times_,
  conversion_complete_interstitial_times_,
  ad_impression,
};
enum class sink_type : std::int32_t { sink_coins, sink_free, sink_rewarded_ad };
enum class source_type : std::int32_t { source_coins, source_revive, source_healup, source_booster, source_refill };
enum class ad_format : std::int32_t { banner, interstitial, rewarded };
enum class level_result : std::int32_t { level_completed, level_fail, level_start, level_revive, level_quit };
// ManagerAdmob sends ad_not_initialized itself when it has no configuration yet, and takes the
// outcome of a finished show from ConvertAdResult.
enum class ad_result : std::int32_t {
  ad_start,
  ad_not_loaded,
  ad_no_internet,
  ad_done,
  ad_cancel,
  ad_error,
  ad_not_initialized,
};
enum class booster_type : std::int32_t { booster_range_wp, booster_melee_wp, booster_allies };
// Adding an enumerator between bomb (4) and laser (5) only here would make laser 6, and Name would
// answer "player_kick_punch" for it.
enum class booster_name : std::int32_t {
  pistol,
  machine_gun,
  shotgun,
  firegun,
  bomb,
  laser,
  player_kick_punch,
  pipe,
  mechete,
  axe,
  sword,
  allie_axe,
  allie_shotgun,
  allie_bomb,
};
enum class booster_result : std::int32_t {
  booster_refill_by_ads,
  booster_refill_by_coin,
  booster_buy_by_coin,
  booster_upgrade_by_coin,
  booster_upgrade_by_ads,
  booster_used,
};
enum class reason : std::int32_t {
  revive_by_hard_currency,
  revive_by_ads,
  complete_level,
  complete_level_x5_soft_currency_by_ads,
  FTUE,
  get_hard_currency_by_rewarded_ad,
  refill_by_hard_currency,
  refill_by_ads,
  upgrade_by_hard_currency,
  upgrade_by_ads,
  buy_weapon_by_hard_currency,
};

// The value's name; a value outside the enumeration gives "" (it is never sent as a number).
std::string_view Name(category value);
std::string_view Name(event_name value);
std::string_view Name(sink_type value);
std::string_view Name(source_type value);
std::string_view Name(ad_format value);
std::string_view Name(level_result value);
std::string_view Name(ad_result value);
std::string_view Name(booster_type value);
std::string_view Name(booster_name value);
std::string_view Name(booster_result value);
std::string_view Name(reason value);

}  // namespace Grimwick::Manager
