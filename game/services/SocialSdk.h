#pragma once

#include <functional>

namespace Grimwick::Manager {

// The local stand-in for the social SDK: initialised once per process, after which the app activation
// it reports is only written to the log.
class SocialSdk {
 public:
  static bool IsInitialized();
  // Runs `onInitialized` once the SDK is up (at once here, on the calling thread).
  static void Init(const std::function<void()>& onInitialized);
  static void ActivateApp();
  static int Activations();
  static void Reset();
};

}  // namespace Grimwick::Manager
