/*
 * Carries host messages to the library's registered receiver. Post queues a message on the worker,
 * which then runs SendNow, so both ways share the trace, the receiver check and the error
 * handling. The receiver is looked up at delivery, so one set before a delayed message falls due
 * still gets it.
 */
#include "host/EventChannel.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/native/NativeObject.h"
#include "host/MessageTrace.h"
#include "wire/NativeClasses.h"

namespace host {

EventChannel::EventChannel(std::shared_ptr<MessageTrace> trace) : _trace(std::move(trace)) {}

EventChannel::~EventChannel() { Stop(); }

void EventChannel::SetReceiver(std::shared_ptr<engine::NativeObject> receiver) {
  std::lock_guard guard(_lock);
  _receiver = std::move(receiver);
}

bool EventChannel::HasReceiver() const {
  std::lock_guard guard(_lock);
  return _receiver != nullptr;
}

void EventChannel::Post(std::string tag, std::string message, double delayMs) {
  _worker.Post([this, tag = std::move(tag), message = std::move(message)] { SendNow(tag, message); }, delayMs);
}

bool EventChannel::SendNow(const std::string& tag, const std::string& message) {
  std::shared_ptr<engine::NativeObject> receiver;
  {
    // Copied out so the lock is free during the call, and the receiver lives until it returns even
    // if SetReceiver replaces it.
    std::lock_guard guard(_lock);
    receiver = _receiver;
  }
  // Traced before the check, so undelivered messages show too.
  _trace->Write(MessageTrace::kToLibrary, tag, message, "");
  if (!receiver) {
    engine::Log::Error("sandbox host: cannot send \"" + tag + "\": the library has not registered its bridge callback");
    return false;
  }
  // Like an exception thrown back into Java: the host's thread survives it and says so.
  try {
    receiver->Call(wire::NativeClasses::kCallCpp, {tag, message});
  } catch (const std::exception& e) {
    engine::Log::Error("sandbox host: callCpp(\"" + tag + "\") failed: " + e.what());
    return false;
  }
  return true;
}

void EventChannel::RunOnWorker(std::function<void()> job, double delayMs) { _worker.Post(std::move(job), delayMs); }

void EventChannel::Stop() { _worker.Stop(); }

}  // namespace host
