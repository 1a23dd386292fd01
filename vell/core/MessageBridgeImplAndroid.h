#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/native/NativeProxy.h"
#include "vell/core/IMessageBridgeImpl.h"

namespace engine {
class NativeClass;
}

namespace Vell::Internal {

// The bridge over the native class "com.vell.internal.UnityMessageBridge": "call" for messages to the
// host, and a callback proxy through which the host sends messages back on any thread.
class MessageBridgeImplAndroid : public IMessageBridgeImpl {
 public:
  using Receiver = std::function<void(const std::string& tag, const std::string& message)>;

  // Registers the proxy with the host ("initialize"); the receiver runs on the main thread.
  explicit MessageBridgeImplAndroid(Receiver receiver);

  std::string Call(const std::string& tag, const std::string& message) override;

  // The proxy of "com.vell.internal.UnityMessageBridge$Callback". The receiver is class-wide, as the
  // host knows one bridge per process.
  class Callback : public engine::NativeProxy {
   public:
    explicit Callback(Receiver receiver);

   protected:
    engine::NativeValue Invoke(std::string_view method, engine::NativeArgs args) override;

   private:
    // A message on its way to the main thread: its two texts, in a block that goes back to a spare list
    // once delivered (or dropped), so the next message reuses the block and the texts' capacity.
    struct Incoming {
      std::string tag;
      std::string message;
    };
    struct Recycle {
      void operator()(Incoming* incoming) const noexcept;
    };
    using IncomingPtr = std::unique_ptr<Incoming, Recycle>;
    static IncomingPtr TakeIncoming();

    static std::mutex _callbackLock;
    static std::shared_ptr<const Receiver> _callCppCallback;
  };

 private:
  std::shared_ptr<engine::NativeClass> _clazz;
};

}  // namespace Vell::Internal
