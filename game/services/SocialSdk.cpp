/*
 * Keeps the SDK's started flag and activation count in file-level variables shared by all callers,
 * until Reset clears both.
 */
#include "game/services/SocialSdk.h"

#include "engine/core/Log.h"

namespace Grimwick::Manager {

namespace {
bool initialized = false;
int activations = 0;
}  // namespace

bool SocialSdk::IsInitialized() { return initialized; }

void SocialSdk::Init(const std::function<void()>& onInitialized) {
  // Set before the callback runs, so code inside it already sees IsInitialized return true.
  initialized = true;
  if (onInitialized) onInitialized();
}

void SocialSdk::ActivateApp() {
  ++activations;
  engine::Log::Info("social sdk: app activated");
}

int SocialSdk::Activations() { return activations; }

void SocialSdk::Reset() {
  initialized = false;
  activations = 0;
}

}  // namespace Grimwick::Manager
