/*
 * The interface through which callers start attribution with a filled-in AdjustConfig.
 */
#pragma once

#include "vell/core/Adjust/AdjustConfig.h"
#include "vell/core/IPlugin.h"

namespace Vell {

class IAdjust : public IPlugin {
 public:
  virtual void Initialize(const AdjustConfig& config) = 0;
};

}  // namespace Vell
