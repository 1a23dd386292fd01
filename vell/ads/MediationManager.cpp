/*
 * Builds the shared manager on the first Instance call and keeps it until Reset destroys it. The
 * next call then makes a new one with default settings, so no reference from Instance may be kept
 * across a Reset.
 */
#include "vell/ads/MediationManager.h"

#include "vell/ads/model/AsyncHelper.h"

namespace Vell {

namespace {
std::unique_ptr<MediationManager>& Held() {
  static std::unique_ptr<MediationManager> instance;
  return instance;
}
}  // namespace

MediationManager::MediationManager() : _adDisplayer(std::make_shared<Internal::AsyncHelper<AdResult>>()) {}

MediationManager& MediationManager::Instance() {
  if (!Held()) Held().reset(new MediationManager());
  return *Held();
}

void MediationManager::NoteImpression(const std::string& network, const std::string& adId) {
  _lastImpression.network = network;
  _lastImpression.adId = adId;
  ++_lastImpression.serial;
}

void MediationManager::Reset() { Held().reset(); }

}  // namespace Vell
