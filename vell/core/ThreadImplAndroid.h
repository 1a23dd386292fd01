#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/native/NativeProxy.h"
#include "vell/core/IThreadImpl.h"

namespace engine {
class NativeClass;
}

namespace Vell::Internal {

// Registers with "com.vell.internal.UnityThread" a proxy through which the host could ask for queued
// runnables to run on the main thread, at once or by key.
class ThreadImplAndroid : public IThreadImpl {
 public:
  using InstantCallback = std::function<void()>;
  using DelayedCallback = std::function<void(std::int32_t key)>;

  ThreadImplAndroid(InstantCallback runOnMainThreadCallback, DelayedCallback runOnMainThreadDelayedCallback);

  // The proxy of "com.vell.internal.UnityThread$Callback".
  class Callback : public engine::NativeProxy {
   public:
    Callback(InstantCallback runOnMainThreadCallback, DelayedCallback runOnMainThreadDelayedCallback);

   protected:
    engine::NativeValue Invoke(std::string_view method, engine::NativeArgs args) override;

   private:
    InstantCallback _runOnMainThreadCallback;
    DelayedCallback _runOnMainThreadDelayedCallback;
  };

 private:
  std::shared_ptr<engine::NativeClass> _clazz;
};

}  // namespace Vell::Internal
