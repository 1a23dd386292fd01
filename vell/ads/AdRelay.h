#pragma once

#include "vell/ads/IAd.h"
#include "vell/core/ObserverHandle.h"
#include "vell/core/ObserverManager.h"

namespace Vell::Internal {

// The relay every wrapping ad sets up on what it wraps: the inner ad's three events go out unchanged
// to the wrapper's own observers, until the handle is cleared.
class AdRelay {
 public:
  static void Bind(ObserverHandle& handle, IAd& inner, ObserverManager<AdObserver>& outer) {
    handle.Bind<AdObserver>(inner).AddObserver(Relay(outer));
  }

  static AdObserver Relay(ObserverManager<AdObserver>& outer) {
    AdObserver observer;
    observer.OnLoaded = [&outer] { RaiseLoaded(outer); };
    observer.OnLoadResult = [&outer](const AdLoadResult& result) { RaiseLoadResult(outer, result); };
    observer.OnClicked = [&outer] { RaiseClicked(outer); };
    return observer;
  }

  static void RaiseLoaded(ObserverManager<AdObserver>& ad) {
    ad.DispatchEvent([](AdObserver& o) {
      if (o.OnLoaded) o.OnLoaded();
    });
  }
  static void RaiseLoadResult(ObserverManager<AdObserver>& ad, const AdLoadResult& result) {
    ad.DispatchEvent([&result](AdObserver& o) {
      if (o.OnLoadResult) o.OnLoadResult(result);
    });
  }
  static void RaiseClicked(ObserverManager<AdObserver>& ad) {
    ad.DispatchEvent([](AdObserver& o) {
      if (o.OnClicked) o.OnClicked();
    });
  }
};

}  // namespace Vell::Internal
