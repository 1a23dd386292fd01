/*
 * Each Initialize call reports an activation, directly when the SDK is already up, otherwise from
 * its initialisation callback.
 */
#include "game/services/ManagerFacebook.h"

#include "game/services/SocialSdk.h"

namespace Grimwick::Manager {

void ManagerFacebook::Initialize() {
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
    return;
  }
  SocialSdk::Init([] { SocialSdk::ActivateApp(); });
}

}  // namespace Grimwick::Manager
