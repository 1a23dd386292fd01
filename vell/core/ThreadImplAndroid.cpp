/*
 * Connects the host's thread class to two C++ callbacks. The constructor looks the class up by
 * name and hands a proxy holding both callbacks to its static initialize method. A host call on
 * that proxy arrives in Invoke, which picks the callback by method name and runs it on the calling
 * thread before returning an empty value.
 */
#include "vell/core/ThreadImplAndroid.h"

#include "engine/native/NativeClass.h"
#include "engine/native/NativeException.h"
#include "wire/NativeClasses.h"

namespace Vell::Internal {

ThreadImplAndroid::ThreadImplAndroid(InstantCallback runOnMainThreadCallback,
                                     DelayedCallback runOnMainThreadDelayedCallback)
    : _clazz(engine::NativeClass::ForName(wire::NativeClasses::kThread)) {
  _clazz->CallStatic(wire::NativeClasses::kInitialize, {std::make_shared<Callback>(std::move(runOnMainThreadCallback),
                                                               std::move(runOnMainThreadDelayedCallback))});
}

ThreadImplAndroid::Callback::Callback(InstantCallback runOnMainThreadCallback,
                                      DelayedCallback runOnMainThreadDelayedCallback)
    : NativeProxy(wire::NativeClasses::kThreadCallback),
      _runOnMainThreadCallback(std::move(runOnMainThreadCallback)),
      _runOnMainThreadDelayedCallback(std::move(runOnMainThreadDelayedCallback)) {}

engine::NativeValue ThreadImplAndroid::Callback::Invoke(std::string_view method, engine::NativeArgs args) {
  if (method == wire::NativeClasses::kRunOnMainThreadCallback) {
    engine::RequireArgCount("UnityThread$Callback.runOnMainThreadCallback", args, 0);
    _runOnMainThreadCallback();
    return {};
  }
  if (method == wire::NativeClasses::kRunOnMainThreadDelayedCallback) {
    // The count is checked before args[0] is read, since a call without arguments has no key.
    engine::RequireArgCount("UnityThread$Callback.runOnMainThreadDelayedCallback", args, 1);
    _runOnMainThreadDelayedCallback(args[0].AsInt());
    return {};
  }
  // An unknown name throws instead of returning the empty value of the known methods, so a name
  // mismatch cannot pass for success.
  throw engine::NativeException("UnityThread$Callback has no method " + std::string(method));
}

}  // namespace Vell::Internal
