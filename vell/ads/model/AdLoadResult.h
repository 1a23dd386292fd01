#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Vell {

// How one load that an ad started itself ended.
class AdLoadResult {
 public:
  std::string Network;  // the network's configuration string, e.g. "ad_mob"
  bool Result = false;
  std::int32_t ErrorCode = 0;
  std::optional<std::string> ErrorMessage;  // the network's text, on failure only
};

}  // namespace Vell
