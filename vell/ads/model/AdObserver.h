#pragma once

#include <functional>

#include "vell/ads/model/AdLoadResult.h"

namespace Vell {

// What an ad reports; any callback may be left empty, and dispatch skips it.
class AdObserver {
 public:
  std::function<void()> OnLoaded;
  std::function<void(const AdLoadResult&)> OnLoadResult;
  std::function<void()> OnClicked;
};

}  // namespace Vell
