#pragma once

#include <string>

namespace Vell::Internal {

// What a network's own ad object tells the mediation debugger about itself.
class IAdUnitInfo {
 public:
  virtual ~IAdUnitInfo() = default;
  virtual const std::string& UnitNetwork() const = 0;
  virtual const std::string& UnitId() const = 0;
  // Milliseconds of the run's clock after which a load may go to the host again (0: any time).
  virtual double NextLoadAllowedMs() const { return 0; }
};

}  // namespace Vell::Internal
