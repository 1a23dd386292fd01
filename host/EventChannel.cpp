/*
 * Carries messages from the host into the library. Post copies the texts into a reusable block and
 * queues a job; the worker then runs SendNow, which traces the message and calls the receiver. The
 * receiver and the spare blocks have separate locks.
 */
#include "host/EventChannel.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/native/NativeObject.h"
#include "host/MessageTrace.h"
#include "wire/NativeClasses.h"

namespace host {

namespace {
// Beyond these, blocks go back to the heap: a burst or one huge message does not keep its memory.
constexpr std::size_t kSpareOutgoing = 64;
constexpr std::size_t kSpareTextBytes = 4096;
}  // namespace

EventChannel::EventChannel(std::shared_ptr<MessageTrace> trace) : _trace(std::move(trace)) {
  _spares.reserve(kSpareOutgoing);
}

// Stops the worker while the members its jobs use still exist.
EventChannel::~EventChannel() { Stop(); }

void EventChannel::SetReceiver(std::shared_ptr<engine::NativeObject> receiver) {
  std::lock_guard guard(_lock);
  _receiver = std::move(receiver);
}

bool EventChannel::HasReceiver() const {
  std::lock_guard guard(_lock);
  return _receiver != nullptr;
}

void EventChannel::Post(std::string_view tag, std::string_view message, double delayMs) {
  OutgoingPtr outgoing = TakeOutgoing();
  outgoing->tag.assign(tag);
  outgoing->message.assign(message);
  // The job owns the block, so destroying the job returns it, whether it ran or not.
  _worker.Post([this, outgoing = std::move(outgoing)] { SendNow(outgoing->tag, outgoing->message); }, delayMs);
}

EventChannel::OutgoingPtr EventChannel::TakeOutgoing() {
  {
    std::lock_guard guard(_spareLock);
    if (!_spares.empty()) {
      // Spares are held with the ordinary deleter and get Recycle only when handed out; otherwise
      // emptying the list would push blocks back into it.
      Outgoing* block = _spares.back().release();
      _spares.pop_back();
      return OutgoingPtr(block, Recycle{this});
    }
  }
  return OutgoingPtr(new Outgoing, Recycle{this});
}

void EventChannel::Recycle::operator()(Outgoing* outgoing) const noexcept {
  std::unique_ptr<Outgoing> owned(outgoing);
  // Measures capacity, not length: a block that once held a 10000-byte message is freed even if
  // its latest text was short.
  if (owned->tag.capacity() + owned->message.capacity() > kSpareTextBytes) return;
  std::lock_guard guard(channel->_spareLock);
  if (channel->_spares.size() < kSpareOutgoing) channel->_spares.push_back(std::move(owned));
}

bool EventChannel::SendNow(const std::string& tag, const std::string& message) {
  std::shared_ptr<engine::NativeObject> receiver;
  {
    std::lock_guard guard(_lock);
    // Copied under the lock and called outside it. The copy keeps the receiver alive during the
    // call, and a call that comes back into SetReceiver does not deadlock.
    receiver = _receiver;
  }
  // Traced before the receiver check, so a message that cannot be delivered is traced too.
  _trace->Write(MessageTrace::kToLibrary, tag, message, "");
  if (!receiver) {
    engine::Log::Error("sandbox host: cannot send \"" + tag + "\": the library has not registered its bridge callback");
    return false;
  }
  // Like an exception thrown back into Java: the host's thread survives it and says so.
  try {
    // Lent for the call: the library copies what it keeps.
    receiver->Call(wire::NativeClasses::kCallCpp,
                   {engine::NativeValue::Borrowed(tag), engine::NativeValue::Borrowed(message)});
  } catch (const std::exception& e) {
    engine::Log::Error("sandbox host: callCpp(\"" + tag + "\") failed: " + e.what());
    return false;
  }
  return true;
}

void EventChannel::RunOnWorker(std::function<void()> job, double delayMs) { _worker.Post(std::move(job), delayMs); }

void EventChannel::Stop() { _worker.Stop(); }

}  // namespace host
