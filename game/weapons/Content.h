#pragma once

namespace Grimwick {

// Message texts shared by several screens.
class Content {
 public:
  static constexpr const char* noAd = "No ad available.";
  static constexpr const char* noCoin = "Not enough coin. Do you wanna buy more?";
};

}  // namespace Grimwick
