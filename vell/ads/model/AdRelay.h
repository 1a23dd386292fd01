#pragma once

#include <cstdint>
#include <string>

#include "vell/ads/model/IAd.h"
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
  // What a network ad reports when the host answers its pending load.
  static void RaiseLoadSucceeded(ObserverManager<AdObserver>& ad, const std::string& network) {
    AdLoadResult result;
    result.Network = network;
    result.Result = true;
    RaiseLoadResult(ad, result);
  }
  static void RaiseLoadFailed(ObserverManager<AdObserver>& ad, const std::string& network, std::int32_t code,
                              const std::string& message) {
    AdLoadResult result;
    result.Network = network;
    result.Result = false;
    result.ErrorCode = code;
    result.ErrorMessage = message;
    RaiseLoadResult(ad, result);
  }
  static void RaiseClicked(ObserverManager<AdObserver>& ad) {
    ad.DispatchEvent([](AdObserver& o) {
      if (o.OnClicked) o.OnClicked();
    });
  }
};

}  // namespace Vell::Internal
