/*
 * Registers four native classes whose static methods land in one process-wide host, which checks
 * them, routes them and traces them. Start-up has an order: an activity must be set before the
 * plugins are initialized, and plugins, the two callbacks and messages are refused until then. A
 * message goes to its tag's synchronous handler, whose reply is returned directly, or to an
 * asynchronous one, which gets an unwrapped request and answers later through the event channel
 * under the caller's callback tag. The class handles reach the host through a shared pointer cell,
 * which the destructor clears.
 */
#include "host/SandboxHost.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonSyntax.h"
#include "engine/native/NativeClass.h"
#include "engine/native/NativeException.h"
#include "engine/native/NativeProxy.h"
#include "engine/native/NativeRegistry.h"
#include "host/ActivityObject.h"
#include "host/AdjustService.h"
#include "host/EventChannel.h"
#include "host/MessageTrace.h"
#include "host/PlatformService.h"
#include "host/SecretMask.h"
#include "host/ThreadNames.h"
#include "host/VibratorService.h"
#include "host/ads/AdStage.h"
#include "host/ads/IronSourceNetwork.h"
#include "host/ads/PerUnitAdNetwork.h"
#include "host/ads/UnityAdsNetwork.h"
#include "wire/CallAsyncRequest.h"
#include "wire/NativeClasses.h"
#include "wire/PluginNames.h"

namespace host {

namespace {

// Holds the one installed host. The static is built on first use, and a host still in it at normal
// program exit is destroyed then, as if uninstalled.
std::unique_ptr<SandboxHost>& Installed() {
  static std::unique_ptr<SandboxHost> host;
  return host;
}

void LogError(const std::string& text) { engine::Log::Error("sandbox host: " + text); }

// Logs before throwing, so the reason is on record even when the caller swallows the exception. It
// never returns, so code after a failed check can rely on what was checked.
[[noreturn]] void Reject(const std::string& text) {
  LogError(text);
  throw engine::NativeException("sandbox host: " + text);
}

// The host's end of a callback interface: only a proxy of exactly that interface will do.
void RequireProxyOf(const std::shared_ptr<engine::NativeObject>& object, const char* interfaceName,
                    const std::string& where) {
  // A null object casts to null too, so a missing callback and one of another kind take the same
  // way out; only the message tells them apart.
  auto* proxy = dynamic_cast<engine::NativeProxy*>(object.get());
  if (!proxy || proxy->InterfaceName() != interfaceName) {
    Reject(where + ": expected a proxy of " + interfaceName + ", got " +
           (object ? object->ClassName() : std::string("null")));
  }
}

// The request an asynchronous call carries, or false (with why) if the text is not one. The reasons
// never quote the text: it may hold a secret.
bool ParseAsyncRequest(const std::string& text, wire::CallAsyncRequest& out, std::string& error) {
  if (wire::ScanCallAsyncRequest(text, out)) return true;
  // Not the plain shape: the document says what is wrong with it, or takes what the scan left alone.
  nlohmann::json json;
  try {
    json = engine::ParseJson(text);
  } catch (const engine::JsonError& e) {
    // Only the kind and the place: the parser's reason quotes the text.
    std::string what = e.what();
    const std::size_t column = what.find("column ");
    error = column == std::string::npos ? what : what.substr(0, what.find(':', column));
    return false;
  }
  // An array or a number can parse as valid JSON, yet has no fields to look up.
  if (!json.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // An empty tag is refused because the answer is addressed by it. The message below only has to
  // be a string; an empty one passes.
  auto tag = json.find("callback_tag");
  if (tag == json.end() || !tag->is_string() || tag->get_ref<const std::string&>().empty()) {
    error = "no callback_tag string";
    return false;
  }
  auto message = json.find("message");
  if (message == json.end() || !message->is_string()) {
    error = "no message string";
    return false;
  }
  // The shape is checked: the wire's record takes the two strings out of the one parse, as its reader
  // would (a second parse cost a score of allocations on every asynchronous call).
  wire::CallAsyncRequest request;
  // Moving out of the document is fine as it is local and not read again. The finished record then
  // replaces all of out, whatever the scan may have left there.
  request.callback_tag = std::move(tag->get_ref<std::string&>());
  request.message = std::move(message->get_ref<std::string&>());
  out = std::move(request);
  return true;
}

}  // namespace

SandboxHost& SandboxHost::Install(const HostOptions& options) {
  // The old host must go before the new one registers. Its destructor unregisters the classes by
  // name, so destroying it afterwards would take the new host's classes away.
  Uninstall();
  ThreadNames::SetCurrent("main");
  // The constructor is private, which make_unique cannot reach. Until the host is stored below,
  // this local pointer owns it, so a trace file that fails to open destroys it again before any
  // class is registered.
  auto host = std::unique_ptr<SandboxHost>(new SandboxHost(options));
  if (!options.tracePath.empty()) host->_trace->Open(options.tracePath);
  host->RegisterClasses();
  Installed() = std::move(host);
  return *Installed();
}

void SandboxHost::Uninstall() { Installed().reset(); }

SandboxHost* SandboxHost::Current() { return Installed().get(); }

// The fields are built in the order the header declares them, and several depend on it: the mask
// goes into the trace and the trace into the channel. Moving a declaration can hand an empty
// pointer to a later one.
SandboxHost::SandboxHost(const HostOptions& options)
    : _options(options),
      _mask(std::make_shared<SecretMask>()),
      _trace(std::make_shared<MessageTrace>(_mask)),
      _channel(std::make_shared<EventChannel>(_trace)),
      _vibrator(std::make_shared<VibratorService>()),
      _activity(std::make_shared<ActivityObject>(_vibrator)),
      _platform(std::make_unique<PlatformService>(options)),
      _adjust(std::make_unique<AdjustService>(_mask)),
      _stage(std::make_unique<AdStage>()),
      _self(std::make_shared<SandboxHost*>(this)) {
  _channel->SetStepped(options.steppedWorker);
  _platform->Install(_router);
  _adjust->Install(_router);
  // The networks receive the host itself, so they are built in the body, when every field exists.
  // Their order here is the order AdNetworks() promises. Handlers go in only after all four are
  // built.
  _adNetworks.push_back(std::make_unique<PerUnitAdNetwork>(*this, "ad_mob", wire::kAdMobTags));
  _adNetworks.push_back(std::make_unique<PerUnitAdNetwork>(*this, "facebook_ads", wire::kFacebookAdsTags));
  _adNetworks.push_back(std::make_unique<IronSourceNetwork>(*this));
  _adNetworks.push_back(std::make_unique<UnityAdsNetwork>(*this));
  for (auto& network : _adNetworks) network->Install(_router);
}

SandboxAdNetwork* SandboxHost::AdNetwork(const std::string& network) const {
  for (const auto& candidate : _adNetworks) {
    if (candidate->Network() == network) return candidate.get();
  }
  return nullptr;
}

// Clearing the shared cell first makes a class handle that is still held fail in Live instead of
// reaching a dying host. After the body the fields go in reverse order of declaration: the
// networks before the router, and the router before the services its handlers point into.
SandboxHost::~SandboxHost() {
  *_self = nullptr;
  UnregisterClasses();
  // The worker goes first: nothing may call into the library once its proxies are released.
  _channel->Stop();
}

// Each host has a cell of its own, so a handle kept from a replaced host throws here; it does not
// silently reach the new one.
SandboxHost& SandboxHost::Live(const std::shared_ptr<SandboxHost*>& self) {
  if (!*self) throw engine::NativeException("sandbox host: the host has been uninstalled");
  return **self;
}

// The methods capture the cell, not this, because a class object can outlive the host. Each checks
// its argument count before it indexes the arguments. The player's field shares ownership of the
// activity instead, so it needs no live host.
void SandboxHost::RegisterClasses() {
  auto player = std::make_shared<engine::NativeClass>(wire::NativeClasses::kPlayer);
  player->AddStaticField(wire::NativeClasses::kPlayerCurrentActivity,
                         [activity = _activity] { return engine::NativeValue(activity); });

  auto plugins = std::make_shared<engine::NativeClass>(wire::NativeClasses::kPluginManager);
  plugins->AddStaticMethod(wire::NativeClasses::kSetActivity, [self = _self](engine::NativeArgs args) {
    engine::RequireArgCount("UnityPluginManager.setActivity", args, 1);
    Live(self).SetActivity(args[0].AsObject());
    return engine::NativeValue();
  });
  plugins->AddStaticMethod(wire::NativeClasses::kInitializePlugins, [self = _self](engine::NativeArgs args) {
    engine::RequireArgCount("UnityPluginManager.initializePlugins", args, 1);
    Live(self).InitializePlugins(args[0].AsString());
    return engine::NativeValue();
  });
  plugins->AddStaticMethod(wire::NativeClasses::kAddPlugin, [self = _self](engine::NativeArgs args) {
    engine::RequireArgCount("UnityPluginManager.addPlugin", args, 1);
    Live(self).AddPlugin(args[0].AsString());
    return engine::NativeValue();
  });

  auto bridge = std::make_shared<engine::NativeClass>(wire::NativeClasses::kMessageBridge);
  bridge->AddStaticMethod(wire::NativeClasses::kInitialize, [self = _self](engine::NativeArgs args) {
    engine::RequireArgCount("UnityMessageBridge.initialize", args, 1);
    Live(self).InitializeBridge(args[0].AsObject());
    return engine::NativeValue();
  });
  bridge->AddStaticMethod(wire::NativeClasses::kCall, [self = _self](engine::NativeArgs args) {
    engine::RequireArgCount("UnityMessageBridge.call", args, 2);
    return engine::NativeValue(Live(self).Call(args[0].AsString(), args[1].AsString()));
  });

  auto thread = std::make_shared<engine::NativeClass>(wire::NativeClasses::kThread);
  thread->AddStaticMethod(wire::NativeClasses::kInitialize, [self = _self](engine::NativeArgs args) {
    engine::RequireArgCount("UnityThread.initialize", args, 1);
    Live(self).InitializeThread(args[0].AsObject());
    return engine::NativeValue();
  });

  engine::NativeRegistry::Register(std::move(player));
  engine::NativeRegistry::Register(std::move(plugins));
  engine::NativeRegistry::Register(std::move(bridge));
  engine::NativeRegistry::Register(std::move(thread));
}

void SandboxHost::UnregisterClasses() {
  for (const char* name : {wire::NativeClasses::kPlayer, wire::NativeClasses::kPluginManager,
                           wire::NativeClasses::kMessageBridge, wire::NativeClasses::kThread}) {
    engine::NativeRegistry::Unregister(name);
  }
}

// Start-up calls are traced before their checks, so a refused one still shows. Call traces after
// its handler, to include the reply, so messages sent from inside a handler appear above the one
// that caused them.
void SandboxHost::Trace(const std::string& tag, const std::string& message, const std::string& reply) {
  _trace->Write(MessageTrace::kToHost, tag, message, reply);
}

void SandboxHost::RequireStarted(const std::string& what) const {
  if (!_started) Reject(what + " before UnityPluginManager.initializePlugins: the host has not been started");
}

// A listener hears only of plugins added after it registers. It must not register another while
// being called: AddPlugin is walking this same list, and growing it could move the elements.
void SandboxHost::AddPluginListener(std::function<void(const std::string&)> listener) {
  _pluginListeners.push_back(std::move(listener));
}

void SandboxHost::PostEvent(std::string_view tag, std::string_view message, double delayMs) {
  _channel->Post(tag, message, delayMs);
}

bool SandboxHost::SendEventNow(const std::string& tag, const std::string& message) {
  return _channel->SendNow(tag, message);
}

bool SandboxHost::WaitIdle(std::chrono::milliseconds limit) { return _channel->WaitIdle(limit); }

void SandboxHost::RunOnWorker(std::function<void()> job, double delayMs) {
  _channel->RunOnWorker(std::move(job), delayMs);
}

// ---- start-up ------------------------------------------------------------------------------------------

void SandboxHost::SetActivity(const std::shared_ptr<engine::NativeObject>& activity) {
  Trace("UnityPluginManager.setActivity", activity ? activity->ClassName() : "null");
  if (!activity) Reject("UnityPluginManager.setActivity: the activity is null");
  _currentActivity = activity;
  // Recorded only once the call has passed its checks, as in the other start-up steps, so
  // StartupCalls() lists accepted calls and a repeated one appears again.
  _startupCalls.push_back("setActivity");
}

void SandboxHost::InitializePlugins(const std::string& version) {
  Trace("UnityPluginManager.initializePlugins", version);
  if (!_currentActivity) Reject("UnityPluginManager.initializePlugins before setActivity: the host has no activity");
  // A second start is an error, not a no-op, and leaves the first library version in place.
  // Nothing resets the flag during the host's life.
  if (_started) Reject("UnityPluginManager.initializePlugins called a second time");
  _libraryVersion = version;
  _started = true;
  _startupCalls.push_back("initializePlugins");
  engine::Log::Info("sandbox host: started for library version " + version);
}

void SandboxHost::AddPlugin(const std::string& name) {
  Trace("UnityPluginManager.addPlugin", name);
  RequireStarted("UnityPluginManager.addPlugin(\"" + name + "\")");
  if (std::find(wire::PluginNames::kAll.begin(), wire::PluginNames::kAll.end(), name) ==
      wire::PluginNames::kAll.end()) {
    Reject("UnityPluginManager.addPlugin: unknown plugin \"" + name + "\"");
  }
  // A repeat only warns, unlike an unknown name, which throws. Returning here keeps the listeners
  // to one call per name.
  if (std::find(_addedPlugins.begin(), _addedPlugins.end(), name) != _addedPlugins.end()) {
    engine::Log::Warning("sandbox host: plugin \"" + name + "\" added a second time");
    return;
  }
  // Stored before the listeners run, so one that reads AddedPlugins() already finds the name.
  _addedPlugins.push_back(name);
  engine::Log::Info("sandbox host: plugin \"" + name + "\" added");
  for (auto& listener : _pluginListeners) listener(name);
}

void SandboxHost::InitializeBridge(const std::shared_ptr<engine::NativeObject>& callback) {
  Trace("UnityMessageBridge.initialize", callback ? callback->ClassName() : "null");
  RequireStarted("UnityMessageBridge.initialize");
  RequireProxyOf(callback, wire::NativeClasses::kMessageBridgeCallback, "UnityMessageBridge.initialize");
  _channel->SetReceiver(callback);
  // The flag blocks nothing: CallAsync reads it only to log that a reply cannot be delivered, and
  // still runs the handler.
  _bridgeInitialized = true;
  _startupCalls.push_back("UnityMessageBridge.initialize");
}

void SandboxHost::InitializeThread(const std::shared_ptr<engine::NativeObject>& callback) {
  Trace("UnityThread.initialize", callback ? callback->ClassName() : "null");
  RequireStarted("UnityThread.initialize");
  RequireProxyOf(callback, wire::NativeClasses::kThreadCallback, "UnityThread.initialize");
  // Kept, never called: nothing in the library queues work for these callbacks.
  _threadCallback = callback;
  _startupCalls.push_back("UnityThread.initialize");
}

// ---- messages ------------------------------------------------------------------------------------------

std::string SandboxHost::Call(const std::string& tag, const std::string& message) {
  // Traced here because RequireStarted throws and the trace at the end would be skipped. The outer
  // test also spares ordinary messages from building the error text.
  if (!_started) {
    Trace(tag, message);
    RequireStarted("message \"" + tag + "\"");
  }
  std::string reply;
  if (const auto* sync = _router.FindSync(tag)) {
    try {
      // Runs in place in the router's table, without a copy, so a synchronous handler must not
      // replace or remove its own tag while running. If it throws, the library gets an empty reply
      // instead of the exception.
      reply = (*sync)(message);
    } catch (const std::exception& e) {
      LogError("handler of \"" + tag + "\" failed: " + e.what());
      reply.clear();
    }
  } else if (const auto* async = _router.FindAsync(tag)) {
    // Copied: the handler may replace itself in the router.
    auto handler = *async;
    reply = CallAsync(tag, message, handler);
  } else {
    reply = CallUnknown(tag, message);
  }
  Trace(tag, message, reply);
  return reply;
}

std::string SandboxHost::CallAsync(const std::string& tag, const std::string& message,
                                   const MessageRouter::AsyncHandler& handler) {
  // Read into the host's kept request, whose texts keep their capacity from call to call; a handler
  // that calls in again while it runs (an answer sent at once) reads into one of its own.
  wire::CallAsyncRequest ownRequest;
  // Example: an outer call takes the kept request and sets the flag. A call made from its handler
  // finds the flag set and uses ownRequest; its guard then holds a null kept and leaves the flag
  // alone, so the outer request stays reserved until the outer call ends.
  const bool reuse = !_asyncRequestInUse;
  wire::CallAsyncRequest& request = reuse ? _asyncRequest : ownRequest;
  struct InUse {
    bool& flag;
    wire::CallAsyncRequest* kept;
    // As a destructor this covers every way out, the early return for a bad request included.
    // Without it one such call would leave the flag set and every later call on a request of its
    // own.
    ~InUse() {
      if (!kept) return;
      flag = false;
      // One huge message does not keep its memory for good.
      if (kept->message.capacity() > 4096) kept->message = std::string();
    }
  } inUse{_asyncRequestInUse, reuse ? &_asyncRequest : nullptr};
  _asyncRequestInUse = true;
  std::string error;
  if (!ParseAsyncRequest(message, request, error)) {
    LogError("asynchronous \"" + tag + "\" without a valid request (" + error + "); nothing to answer");
    return "";
  }
  if (!_bridgeInitialized) {
    LogError("asynchronous \"" + tag + "\" before UnityMessageBridge.initialize: its reply cannot be delivered");
  }
  AsyncReply reply(_channel, request.callback_tag);
  try {
    // The message is a reference into a request that the next call may overwrite, so a handler
    // that answers later must copy what it needs. The reply is passed as a copy, which leaves this
    // one for the catch to answer with.
    handler(request.message, reply);
  } catch (const std::exception& e) {
    LogError("handler of \"" + tag + "\" failed: " + e.what() + "; answering with an empty reply");
    reply.Send("");
  }
  return "";
}

std::string SandboxHost::CallUnknown(const std::string& tag, const std::string& message) {
  LogError("no handler for tag \"" + tag + "\"; the reply is empty");
  // An asynchronous caller still gets its one (empty) answer instead of waiting forever.
  wire::CallAsyncRequest request;
  // The reason is dropped: text that is not an asynchronous request simply means a synchronous
  // caller, who gets the empty return value and needs no event.
  std::string ignored;
  if (ParseAsyncRequest(message, request, ignored)) _channel->Post(request.callback_tag, "");
  return "";
}

}  // namespace host
