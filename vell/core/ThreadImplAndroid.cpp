#include "vell/core/ThreadImplAndroid.h"

#include "engine/native/NativeClass.h"
#include "engine/native/NativeException.h"

namespace Vell::Internal {

ThreadImplAndroid::ThreadImplAndroid(InstantCallback runOnMainThreadCallback,
                                     DelayedCallback runOnMainThreadDelayedCallback)
    : _clazz(engine::NativeClass::ForName("com.vell.internal.UnityThread")) {
  _clazz->CallStatic("initialize", {std::make_shared<Callback>(std::move(runOnMainThreadCallback),
                                                               std::move(runOnMainThreadDelayedCallback))});
}

ThreadImplAndroid::Callback::Callback(InstantCallback runOnMainThreadCallback,
                                      DelayedCallback runOnMainThreadDelayedCallback)
    : NativeProxy("com.vell.internal.UnityThread$Callback"),
      _runOnMainThreadCallback(std::move(runOnMainThreadCallback)),
      _runOnMainThreadDelayedCallback(std::move(runOnMainThreadDelayedCallback)) {}

engine::NativeValue ThreadImplAndroid::Callback::Invoke(std::string_view method, engine::NativeArgs args) {
  if (method == "runOnMainThreadCallback") {
    engine::RequireArgCount("UnityThread$Callback.runOnMainThreadCallback", args, 0);
    _runOnMainThreadCallback();
    return {};
  }
  if (method == "runOnMainThreadDelayedCallback") {
    engine::RequireArgCount("UnityThread$Callback.runOnMainThreadDelayedCallback", args, 1);
    _runOnMainThreadDelayedCallback(args[0].AsInt());
    return {};
  }
  throw engine::NativeException("UnityThread$Callback has no method " + std::string(method));
}

}  // namespace Vell::Internal
