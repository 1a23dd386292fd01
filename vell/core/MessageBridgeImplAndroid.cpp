#include "vell/core/MessageBridgeImplAndroid.h"

#include <vector>

#include "engine/native/NativeClass.h"
#include "engine/native/NativeException.h"
#include "vell/core/Thread.h"
#include "wire/NativeClasses.h"

namespace Vell::Internal {

namespace {
// Blocks beyond this many go back to the heap: a burst does not keep its memory for good.
constexpr std::size_t kSpareIncoming = 64;
constexpr std::size_t kSpareTextBytes = 4096;
}  // namespace

std::mutex MessageBridgeImplAndroid::Callback::_callbackLock;
std::shared_ptr<const MessageBridgeImplAndroid::Receiver> MessageBridgeImplAndroid::Callback::_callCppCallback;

MessageBridgeImplAndroid::MessageBridgeImplAndroid(Receiver receiver)
    : _clazz(engine::NativeClass::ForName(wire::NativeClasses::kMessageBridge)) {
  // The Callback constructor stores the receiver before the host gets the proxy, so a message sent
  // during this call already finds it.
  _clazz->CallStatic(wire::NativeClasses::kInitialize, {std::make_shared<Callback>(std::move(receiver))});
}

std::string MessageBridgeImplAndroid::Call(const std::string& tag, const std::string& message) {
  // The host reads both texts during the call only: lent, not copied.
  return _clazz->CallStatic(wire::NativeClasses::kCall,
                            {engine::NativeValue::Borrowed(tag), engine::NativeValue::Borrowed(message)})
      .AsString();
}

namespace {
// Any thread takes and returns blocks; never destroyed, as messages may still be queued at exit.
struct SpareIncoming {
  std::mutex lock;
  std::vector<void*> blocks;
};
SpareIncoming& Spares() {
  static SpareIncoming* spares = [] {
    auto* made = new SpareIncoming;
    made->blocks.reserve(kSpareIncoming);
    return made;
  }();
  return *spares;
}
}  // namespace

void MessageBridgeImplAndroid::Callback::Recycle::operator()(Incoming* incoming) const noexcept {
  SpareIncoming& spares = Spares();
  // One huge message must not keep its memory for good either.
  if (incoming->tag.capacity() + incoming->message.capacity() <= kSpareTextBytes) {
    std::lock_guard guard(spares.lock);
    if (spares.blocks.size() < kSpareIncoming) {
      spares.blocks.push_back(incoming);
      return;
    }
  }
  delete incoming;
}

MessageBridgeImplAndroid::Callback::IncomingPtr MessageBridgeImplAndroid::Callback::TakeIncoming() {
  SpareIncoming& spares = Spares();
  {
    std::lock_guard guard(spares.lock);
    if (!spares.blocks.empty()) {
      auto* block = static_cast<Incoming*>(spares.blocks.back());
      spares.blocks.pop_back();
      return IncomingPtr(block);
    }
  }
  return IncomingPtr(new Incoming);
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
    std::lock_guard guard(_callbackLock);
    receiver = _callCppCallback;
  }
  // Host threads never touch library objects: the message crosses to the main thread first, copied,
  // as the host's texts are only lent for this call.
  IncomingPtr incoming = TakeIncoming();
  incoming->tag.assign(args[0].AsString());
  incoming->message.assign(args[1].AsString());
  Thread::RunOnLibraryThread([receiver = std::move(receiver), incoming = std::move(incoming)] {
    (*receiver)(incoming->tag, incoming->message);
  });
  return {};
}

}  // namespace Vell::Internal
