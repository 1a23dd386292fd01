#include "vell/core/MessageBridge.h"

#include <charconv>
#include <tuple>

#include "async/BlockPool.h"
#include "async/TaskCompletionSource.h"
#include "engine/json/JsonRecord.h"
#include "vell/core/ArgumentException.h"
#include "vell/core/MessageBridgeImplAndroid.h"
#include "wire/CallAsyncRequest.h"

namespace Vell {

MessageBridge::MessageBridge()
    : _impl(std::make_unique<Internal::MessageBridgeImplAndroid>(
          // The bridge lives for the whole process, so the receiver may keep `this`.
          [this](const std::string& tag, const std::string& message) { CallCpp(tag, message); })) {}

MessageBridge::MessageBridge(std::unique_ptr<Internal::IMessageBridgeImpl> impl) : _impl(std::move(impl)) {}

void MessageBridge::RegisterHandler(Handler handler, const std::string& tag) {
  auto [it, added] = _handlers.try_emplace(tag, nullptr);
  if (!added) throw ArgumentException("Failed to register handler: " + tag);
  it->second = std::make_shared<const Handler>(std::move(handler));
}

void MessageBridge::DeregisterHandler(const std::string& tag) {
  if (_handlers.erase(tag) == 0) throw ArgumentException("Failed to deregister handler: " + tag);
}

const IMessageBridge::Handler* MessageBridge::FindHandler(const std::string& tag) const {
  auto it = _handlers.find(tag);
  return it == _handlers.end() ? nullptr : it->second.get();
}

void MessageBridge::CallCpp(const std::string& tag, const std::string& message) {
  auto it = _handlers.find(tag);
  if (it == _handlers.end()) throw ArgumentException("Failed to call handler: " + tag);
  std::shared_ptr<const Handler> handler = it->second;
  (*handler)(message);
}

std::string MessageBridge::Call(const std::string& tag, const std::string& message) {
  return _impl->Call(tag, message);
}

namespace {
// One pending reply: its handler, the task it completes and where it is registered, in one block (the
// handler's only capture is a pointer to it, small enough that the handler allocates nothing itself).
struct PendingReply {
  IMessageBridge::Handler handler;
  async::TaskCompletionSource<std::string> source;
  MessageBridge* bridge = nullptr;
  // The map's own key, valid while registered.
  const std::string* callbackTag = nullptr;
  bool registered = true;
};
}  // namespace

async::Task<std::string> MessageBridge::CallAsync(const std::string& tag, const std::string& message) {
  // The tag and the counter run together ("Ads1" at 1 and "Ads" at 11 both give "Ads11"; ad unit ids end
  // in digits), so a value whose tag is still waiting for its reply is passed over.
  std::string& callbackTag = _callbackTag;
  do {
    char digits[16];
    auto written = std::to_chars(digits, digits + sizeof digits, _callbackCounter);
    callbackTag.assign(tag).append(digits, written.ptr);
    ++_callbackCounter;
  } while (_handlers.contains(callbackTag));
  // Written before the handler is registered: a message JSON cannot carry (not UTF-8) fails here with
  // the serialiser's error and leaves nothing behind. Room for every character escaped once: one block.
  std::string ownRequest;
  const bool reuse = !_requestInUse;
  std::string& request = reuse ? _request : ownRequest;
  request.reserve(32 + 2 * (callbackTag.size() + message.size()));
  if (!wire::WriteCallAsyncRequest(request, callbackTag, message)) {
    request = engine::ToJson(wire::CallAsyncRequest{callbackTag, message});
  }
  HandlerMap::iterator it;
  if (!_spareNode.empty()) {
    _spareNode.key() = callbackTag;
    auto inserted = _handlers.insert(std::move(_spareNode));
    if (!inserted.inserted) {
      _spareNode = std::move(inserted.node);
      throw ArgumentException("Failed to register handler: " + callbackTag);
    }
    it = inserted.position;
  } else {
    bool added = false;
    std::tie(it, added) = _handlers.try_emplace(callbackTag, nullptr);
    if (!added) throw ArgumentException("Failed to register handler: " + it->first);
  }
  // The block comes back to this thread's pool when the reply has run.
  auto pending = std::allocate_shared<PendingReply>(async::detail::PoolAllocator<PendingReply>{});
  pending->bridge = this;
  pending->callbackTag = &it->first;
  pending->handler = [state = pending.get()](const std::string& reply) {
    // Deregistering releases the block; whoever runs the handler holds it until it returns.
    auto source = state->source;
    state->registered = false;
    state->bridge->ReleaseCallbackTag(*state->callbackTag);
    source.TrySetResult(reply);
  };
  it->second = std::shared_ptr<const Handler>(pending, &pending->handler);
  auto task = pending->source.GetTask();
  // The synchronous answer to an asynchronous call carries nothing; the reply comes through CallCpp.
  struct InUse {
    bool& flag;
    std::string* kept;
    ~InUse() {
      if (!kept) return;
      flag = false;
      // One huge message does not keep its memory for good.
      if (kept->capacity() > 4096) *kept = std::string();
    }
  } inUse{_requestInUse, reuse ? &_request : nullptr};
  _requestInUse = true;
  try {
    Call(tag, request);
  } catch (...) {
    // A call the host refused will never be answered; its callback tag must not linger.
    if (pending->registered) _handlers.erase(_handlers.find(*pending->callbackTag));
    throw;
  }
  return task;
}

void MessageBridge::ReleaseCallbackTag(const std::string& callbackTag) {
  auto node = _handlers.extract(callbackTag);
  if (node.empty()) throw ArgumentException("Failed to deregister handler: " + callbackTag);
  // Only the handler goes; whoever runs it holds it until it returns.
  node.mapped() = nullptr;
  if (_spareNode.empty()) _spareNode = std::move(node);
}

}  // namespace Vell
