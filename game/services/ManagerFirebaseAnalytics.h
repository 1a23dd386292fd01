#pragma once

#include <cstdint>
#include <string>

#include "game/services/AnalyticsVocabulary.h"
#include "game/ui/UiName.h"
#include "game/weapons/WeaponName.h"
#include "vell/ads/model/AdResult.h"

namespace Grimwick::Manager {

// The game's one entry point for analytics: turns the game's enumerations into named events with named
// parameters (values by name) and hands them to the analytics client (AnalyticsSink). Until Initialize
// has run, which the start-up does once the analytics SDK is available, everything but clicks is
// dropped, and the conversion counters stay where they are.
class ManagerFirebaseAnalytics {
 public:
  ManagerFirebaseAnalytics() = default;

  static inline bool initCompleted = false;

  void Initialize();

  static void TrackPlay(level_result levelResult);
  static void TrackAd(UI::UiName uiName, ad_format adFormat, const std::string& adResult);
  // A full-screen ad that was on screen: which network and unit showed it, asked for where.
  static void TrackAdImpression(UI::UiName uiName, ad_format adFormat, const std::string& network,
                                const std::string& unit);
  static void TrackSoftCurrencySink(category categoryId, double id, sink_type sinkType, std::int32_t sinkValue,
                                    reason reasonId);
  static void TrackSoftCurrencySource(category categoryId, double id, source_type sourceType, std::int32_t sourceValue,
                                      reason reasonId);
  static void TrackBooster(WeaponName weaponName, booster_result boosterResult, std::int32_t value);
  static void TrackClick(UI::UiName uiName, const std::string& btnName);
  static void TrackConversionPlayStart();
  static void TrackConversionPlayComplete();
  static void TrackConversionAd(ad_format adFormat);
  static void TrackFTUE();

  // Seconds since local midnight plus a random whole number from 100 to 998: one call per transaction,
  // shared by its sink and its source event so the two halves can be matched.
  static double GetId();
  static category ConvertUiNameToCategory(UI::UiName uiName);
  // Values outside the library's known results count as errors.
  static ad_result ConvertAdResult(Vell::AdResult adResult);
  static booster_type GetBoosterType(WeaponName w);
  static booster_name GetBoosterName(WeaponName w);
};

}  // namespace Grimwick::Manager
