#include "game/services/ManagerFirebaseCore.h"

#include "game/core/ServiceLocator.h"
#include "game/services/ManagerAdmob.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/services/ManagerFirebaseRemote.h"

namespace Grimwick::Manager {

async::Task<void> ManagerFirebaseCore::Initialize() {
  // The SDK answers on its own thread; the await resumes from the main thread's run queue, where the
  // ads manager and the services may be touched.
  std::int32_t status = co_await _sdk.CheckAndFixDependenciesAsync();
  if (status == AnalyticsSdk::kAvailable) {
    ServiceLocator::GetService<ManagerFirebaseRemote>()->Initialize();
    ServiceLocator::GetService<ManagerFirebaseAnalytics>()->Initialize();
  } else {
    ManagerAdmob::InitializeWhenRegistered("");
  }
}

}  // namespace Grimwick::Manager
