#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostOptions.h"
#include "host/MessageRouter.h"
#include "wire/CallAsyncRequest.h"

namespace engine {
class NativeObject;
}

namespace host {

class ActivityObject;
class AdjustService;
class AdStage;
class SandboxAdNetwork;
class EventChannel;
class MessageTrace;
class PlatformService;
class SecretMask;
class VibratorService;

// The desktop's stand-in for the phone's native plugin host. Installing it registers the native
// classes the library reaches (wire::NativeClasses: the plugin manager, the message bridge and the
// thread class) and the engine's player class with its current activity. A process installs it once
// before the library starts; a test installs a fresh one (which replaces the old) and uninstalls it.
//
// It checks the start-up order, routes every bridge tag to a handler, answers asynchronous calls once
// from its own worker thread, and can trace every message to a file.
class SandboxHost {
 public:
  // Fails with std::runtime_error when the trace file cannot be opened (nothing is installed then).
  static SandboxHost& Install(const HostOptions& options = {});
  // Unregisters the classes and stops the worker; replies not yet sent are dropped.
  static void Uninstall();
  // Null when none is installed.
  static SandboxHost* Current();

  ~SandboxHost();
  SandboxHost(const SandboxHost&) = delete;
  SandboxHost& operator=(const SandboxHost&) = delete;

  // Where the ad networks' simulations add their tags.
  MessageRouter& Router() { return _router; }
  PlatformService& Platform() { return *_platform; }
  const AdjustService& Adjust() const { return *_adjust; }
  const VibratorService& Vibrator() const { return *_vibrator; }
  const AdSandboxSettings& AdSettings() const { return _options.ads; }
  bool InteractiveAds() const { return _options.interactiveAds; }
  AdStage& Stage() { return *_stage; }
  // The simulated ad networks, in the order "ad_mob", "facebook_ads", "iron_source", "unity_ads".
  const std::vector<std::unique_ptr<SandboxAdNetwork>>& AdNetworks() const { return _adNetworks; }
  SandboxAdNetwork* AdNetwork(const std::string& network) const;

  // An event from the host to the library, sent from the host's worker thread after `delayMs`.
  void PostEvent(std::string_view tag, std::string_view message, double delayMs = 0);
  // The same, sent at once from the calling thread (a test playing one of the host's own threads).
  bool SendEventNow(const std::string& tag, const std::string& message);

  // Work on the host's worker thread after `delayMs` (an SDK's background work before it answers).
  void RunOnWorker(std::function<void()> job, double delayMs = 0);
  // Waits until the worker has sent everything that is due (see HostWorker::WaitIdle).
  bool WaitIdle(std::chrono::milliseconds limit = std::chrono::seconds(5));

  // The host's side of start-up, in the order the calls came: "setActivity", "initializePlugins",
  // "UnityMessageBridge.initialize", "UnityThread.initialize".
  std::vector<std::string> StartupCalls() const { return _startupCalls; }
  bool Started() const { return _started; }
  const std::string& LibraryVersion() const { return _libraryVersion; }
  // Plugin names in the order "addPlugin" brought them.
  const std::vector<std::string>& AddedPlugins() const { return _addedPlugins; }
  // Called with each newly added plugin's name, so a network's simulation can set itself up.
  void AddPluginListener(std::function<void(const std::string&)> listener);

 private:
  explicit SandboxHost(const HostOptions& options);

  // The host behind a class handle; the handles may outlive it, and then they fail, not crash.
  static SandboxHost& Live(const std::shared_ptr<SandboxHost*>& self);
  void RegisterClasses();
  void UnregisterClasses();
  void Trace(const std::string& tag, const std::string& message, const std::string& reply = "");
  void RequireStarted(const std::string& what) const;

  void SetActivity(const std::shared_ptr<engine::NativeObject>& activity);
  void InitializePlugins(const std::string& version);
  void AddPlugin(const std::string& name);
  void InitializeBridge(const std::shared_ptr<engine::NativeObject>& callback);
  void InitializeThread(const std::shared_ptr<engine::NativeObject>& callback);
  std::string Call(const std::string& tag, const std::string& message);
  std::string CallAsync(const std::string& tag, const std::string& message, const MessageRouter::AsyncHandler& handler);
  std::string CallUnknown(const std::string& tag, const std::string& message);

  HostOptions _options;
  std::shared_ptr<SecretMask> _mask;
  std::shared_ptr<MessageTrace> _trace;
  std::shared_ptr<EventChannel> _channel;
  std::shared_ptr<VibratorService> _vibrator;
  std::shared_ptr<ActivityObject> _activity;
  std::unique_ptr<PlatformService> _platform;
  std::unique_ptr<AdjustService> _adjust;
  MessageRouter _router;
  std::unique_ptr<AdStage> _stage;
  std::vector<std::unique_ptr<SandboxAdNetwork>> _adNetworks;
  std::shared_ptr<SandboxHost*> _self;  // null once destroyed, for class handles that outlive the host

  std::shared_ptr<engine::NativeObject> _currentActivity;  // what the library handed back
  std::shared_ptr<engine::NativeObject> _threadCallback;
  std::vector<std::string> _startupCalls;
  std::vector<std::string> _addedPlugins;
  std::vector<std::function<void(const std::string&)>> _pluginListeners;
  std::string _libraryVersion;
  wire::CallAsyncRequest _asyncRequest;
  bool _asyncRequestInUse = false;
  bool _started = false;
  bool _bridgeInitialized = false;
};

}  // namespace host
