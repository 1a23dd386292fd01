#pragma once

// Links the game hands to the system; set per build (CMake cache: GRIMWICK_STORE_URL,
// GRIMWICK_FEEDBACK_MAIL, GRIMWICK_PROMOTION_URL).
#ifndef GRIMWICK_STORE_URL
#define GRIMWICK_STORE_URL "https://play.google.com/store/apps/details?id=com.grimwick.game"
#endif
#ifndef GRIMWICK_PROMOTION_URL
#define GRIMWICK_PROMOTION_URL "https://play.google.com/store/apps/details?id=com.grimwick.stickarena"
#endif
#ifndef GRIMWICK_FEEDBACK_MAIL
#define GRIMWICK_FEEDBACK_MAIL "feedback@grimwick.games"
#endif

namespace Grimwick::UI {

struct BuildSettings {
  static constexpr const char* storeUrl = GRIMWICK_STORE_URL;
  static constexpr const char* feedbackMail = GRIMWICK_FEEDBACK_MAIL;
  static constexpr const char* promotionUrl = GRIMWICK_PROMOTION_URL;
};

}  // namespace Grimwick::UI
