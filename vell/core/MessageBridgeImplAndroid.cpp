/*
 * Carries messages between the library and the native host. Outgoing messages are static calls on
 * the native class and return the host's answer as text. Incoming ones arrive at the callback
 * proxy's Invoke, which picks up the current receiver under a lock and passes the message on to
 * the main thread.
 */
#include "vell/core/MessageBridgeImplAndroid.h"

#include "engine/native/NativeClass.h"
#include "engine/native/NativeException.h"
#include "vell/core/Thread.h"
#include "wire/NativeClasses.h"

namespace Vell::Internal {

std::mutex MessageBridgeImplAndroid::Callback::_callbackLock;
std::shared_ptr<const MessageBridgeImplAndroid::Receiver> MessageBridgeImplAndroid::Callback::_callCppCallback;

MessageBridgeImplAndroid::MessageBridgeImplAndroid(Receiver receiver)
    : _clazz(engine::NativeClass::ForName(wire::NativeClasses::kMessageBridge)) {
  // The Callback constructor stores the receiver before the host gets the proxy, so a message sent
  // during this call already finds it.
  _clazz->CallStatic(wire::NativeClasses::kInitialize, {std::make_shared<Callback>(std::move(receiver))});
}

std::string MessageBridgeImplAndroid::Call(const std::string& tag, const std::string& message) {
  return _clazz->CallStatic(wire::NativeClasses::kCall, {tag, message}).AsString();
}

MessageBridgeImplAndroid::Callback::Callback(Receiver receiver)
    : NativeProxy(wire::NativeClasses::kMessageBridgeCallback) {
  // The pointer is static, so a newer bridge replaces the receiver for older proxies too.
  std::lock_guard guard(_callbackLock);
  _callCppCallback = std::make_shared<const Receiver>(std::move(receiver));
}

engine::NativeValue MessageBridgeImplAndroid::Callback::Invoke(std::string_view method, engine::NativeArgs args) {
  if (method != wire::NativeClasses::kCallCpp) {
    throw engine::NativeException("UnityMessageBridge$Callback has no method " + std::string(method));
  }
  engine::RequireArgCount("UnityMessageBridge$Callback.callCpp", args, 2);
  std::shared_ptr<const Receiver> receiver;
  {
    // Held only for the copy; the shared pointer keeps this receiver alive until the posted action
    // has run, even if it is replaced meanwhile.
    std::lock_guard guard(_callbackLock);
    receiver = _callCppCallback;
  }
  // Host threads never touch library objects: the message crosses to the main thread first.
  Thread::RunOnLibraryThread(
      [receiver, tag = args[0].AsString(), message = args[1].AsString()] { (*receiver)(tag, message); });
  return {};
}

}  // namespace Vell::Internal
