#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "async/Task.h"
#include "vell/ads/model/AdFormat.h"
#include "vell/ads/model/AdResult.h"
#include "vell/ads/model/IAd.h"
#include "vell/ads/model/IFullScreenAd.h"
#include "vell/core/ObserverHandle.h"

namespace Vell {
class DefaultAdsManager;
}

namespace Vell::Internal {

class IAdUnitInfo;

// Reads the live state of a manager's mediation: per format its cappers, per waterfall unit its load
// state, last results and when it may load again. The rows follow the configuration's order.
class MediationInspector {
 public:
  struct Unit {
    AdFormat format = AdFormat::Null;
    int depth = 0;            // nesting inside the format's waterfall
    std::shared_ptr<IAd> ad;  // the unit's guard: what the test suite's Load and Show drive
    const IAdUnitInfo* info = nullptr;
    std::string lastLoad = "-";
    std::string lastShow = "-";
    bool bannerShown = false;
  };

  // How a unit's Show is run: the game passes its facade's, which holds game time still behind it.
  using ShowFunction = std::function<async::Task<AdResult>(std::shared_ptr<IFullScreenAd>)>;

  explicit MediationInspector(std::shared_ptr<DefaultAdsManager> manager, ShowFunction show = {});
  ~MediationInspector();

  // Walks the stacks again (formats attach during initialisation).
  void Refresh();
  std::vector<Unit>& Units() { return _units; }
  // The whole state: the display capper, each network's start-up, then per format its last result
  // (and why it was refused) and one line per unit, at the run's time `nowMs`. Without countdowns the
  // lines change only when the state does (the log's form).
  std::vector<std::string> Describe(double nowMs, bool countdowns = true) const;
  std::string DescribeUnit(const Unit& unit, double nowMs, bool countdowns = true) const;

  void LoadUnit(std::size_t index);
  // Full-screen units show; banners toggle their visibility.
  void ShowUnit(std::size_t index);

 private:
  void Walk(const std::shared_ptr<IAd>& ad, AdFormat format, int depth);

  std::string DescribeFormat(AdFormat format) const;

  std::shared_ptr<DefaultAdsManager> _manager;
  ShowFunction _show;
  std::vector<Unit> _units;
  std::size_t _attached = 0;
  ObserverHandle _handle;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Vell::Internal
