#pragma once

#include "async/Task.h"
#include "game/services/AnalyticsSdk.h"

namespace Grimwick::Manager {

// Starts the analytics SDK. When it can run, remote configuration (which starts the ads) and analytics
// follow; when it cannot, both stay off for the session and the ads start from the shipped
// configuration.
class ManagerFirebaseCore {
 public:
  // Completes once the SDK's answer has been acted on; a failure there fails the start-up.
  async::Task<void> Initialize();

 private:
  AnalyticsSdk _sdk;
};

}  // namespace Grimwick::Manager
