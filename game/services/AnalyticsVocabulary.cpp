/*
 * Turns analytics enumerators into text. Each enumeration has a table here, and its Name overload
 * passes the value to Lookup, which uses it as an index into that table. The tables and the
 * enumerations in the header therefore have to stay in step, entry for entry: the compiler does
 * not notice swapped names. The returned views point at string literals, so callers may keep them
 * for as long as the program runs.
 */
#include "game/services/AnalyticsVocabulary.h"

#include <array>
#include <cstddef>

namespace Grimwick::Manager {

namespace {
template <class E, std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& names, E value) {
  // A negative value turns into a huge unsigned index, so the one comparison with N rejects both
  // ends: with 7 names, 6 gives the last one, while 7 and -1 give an empty view.
  auto index = static_cast<std::size_t>(value);
  return index < N ? names[index] : std::string_view();
}

// Too many names for the stated size fail to compile, but too few leave empty views at the end, so
// a new enumerator needs both a larger size and its text.
constexpr std::array<std::string_view, 15> k_category = {
    "scene_home",      "scene_loading",  "scene_play",      "dialog_shop",    "dialog_booster",
    "dialog_defeat",   "dialog_rate",    "dialog_settings", "dialog_victory", "dialog_heal",
    "dialog_gameover", "dialog_confirm", "dialog_pause",    "dialog_top",     "dialog_weapon",
};
// The two names ending in "times_" are returned just so, trailing underscore included; nothing is
// added to them here.
constexpr std::array<std::string_view, 10> k_event_name = {
    "track_ad",
    "track_play",
    "track_soft_curency",
    "track_booster",
    "track_click",
    "conversion_complete_rewarded",
    "conversion_complete_interstitial",
    "conversion_complete_rewarded_times_",
    "conversion_complete_interstitial_times_",
    "ad_impression",
};
constexpr std::array<std::string_view, 3> k_sink_type = {
    "sink_coins",
    "sink_free",
    "sink_rewarded_ad",
};
constexpr std::array<std::string_view, 5> k_source_type = {
    "source_coins", "source_revive", "source_healup", "source_booster", "source_refill",
};
constexpr std::array<std::string_view, 3> k_ad_format = {
    "banner",
    "interstitial",
    "rewarded",
};
constexpr std::array<std::string_view, 5> k_level_result = {
    "level_completed", "level_fail", "level_start", "level_revive", "level_quit",
};
constexpr std::array<std::string_view, 7> k_ad_result = {
    "ad_start", "ad_not_loaded", "ad_no_internet", "ad_done", "ad_cancel", "ad_error", "ad_not_initialized",
};
constexpr std::array<std::string_view, 3> k_booster_type = {
    "booster_range_wp",
    "booster_melee_wp",
    "booster_allies",
};
constexpr std::array<std::string_view, 14> k_booster_name = {
    "pistol", "machine_gun", "shotgun", "firegun", "bomb",      "laser",         "player_kick_punch",
    "pipe",   "mechete",     "axe",     "sword",   "allie_axe", "allie_shotgun", "allie_bomb",
};
constexpr std::array<std::string_view, 6> k_booster_result = {
    "booster_refill_by_ads",   "booster_refill_by_coin", "booster_buy_by_coin",
    "booster_upgrade_by_coin", "booster_upgrade_by_ads", "booster_used",
};
constexpr std::array<std::string_view, 11> k_reason = {
    "revive_by_hard_currency",
    "revive_by_ads",
    "complete_level",
    "complete_level_x5_soft_currency_by_ads",
    "FTUE",
    "get_hard_currency_by_rewarded_ad",
    "refill_by_hard_currency",
    "refill_by_ads",
    "upgrade_by_hard_currency",
    "upgrade_by_ads",
    "buy_weapon_by_hard_currency",
};

}  // namespace

// The argument's type alone picks the table; scoped enumerations do not convert from integers, so
// a bare number does not compile as an argument to these overloads.
std::string_view Name(category value) { return Lookup(k_category, value); }
std::string_view Name(event_name value) { return Lookup(k_event_name, value); }
std::string_view Name(sink_type value) { return Lookup(k_sink_type, value); }
std::string_view Name(source_type value) { return Lookup(k_source_type, value); }
std::string_view Name(ad_format value) { return Lookup(k_ad_format, value); }
std::string_view Name(level_result value) { return Lookup(k_level_result, value); }
std::string_view Name(ad_result value) { return Lookup(k_ad_result, value); }
std::string_view Name(booster_type value) { return Lookup(k_booster_type, value); }
std::string_view Name(booster_name value) { return Lookup(k_booster_name, value); }
std::string_view Name(booster_result value) { return Lookup(k_booster_result, value); }
std::string_view Name(reason value) { return Lookup(k_reason, value); }

}  // namespace Grimwick::Manager
