/*
 * An abstract set of device queries plus one network check; only the check returns a task, so the
 * other answers are ready when the call returns.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "async/Task.h"

namespace Vell::Internal {

class IPlatformImpl {
 public:
  virtual ~IPlatformImpl() = default;
  virtual std::string GetVersionName() = 0;
  virtual std::string GetVersionCode() = 0;
  virtual float GetDensity() = 0;
  virtual std::pair<std::int32_t, std::int32_t> GetViewSize() = 0;
  virtual async::Task<bool> TestConnection(const std::string& hostName, float timeOut) = 0;
};

}  // namespace Vell::Internal
