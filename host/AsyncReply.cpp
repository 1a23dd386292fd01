/*
 * Sees that a call gets a single answer. Copies of a reply share one hand-counted state, whose
 * flag lets the first send through and turns later ones away. When the last copy goes, an
 * unanswered call gets an empty reply if the channel still exists, and the state is then reset for
 * reuse or deleted.
 */
#include "host/AsyncReply.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "host/EventChannel.h"

namespace host {

namespace {
// Beyond these, states go back to the heap: a burst or one huge tag does not keep its memory.
constexpr std::size_t kSpareStates = 64;
constexpr std::size_t kSpareTagBytes = 256;

// Any thread takes and returns states (a reply may be dropped on the worker); never destroyed, as
// copies may still be alive in static objects at exit.
struct SpareStates {
  std::mutex lock;
  // Untyped because State is private to AsyncReply and cannot be named here.
  std::vector<void*> states;
};
SpareStates& Spares() {
  static SpareStates* spares = [] {
    auto* made = new SpareStates;
    // Reserved to the cap, so returning a state to the list does not allocate inside the noexcept
    // Release.
    made->states.reserve(kSpareStates);
    return made;
  }();
  return *spares;
}
}  // namespace

AsyncReply::State* AsyncReply::TakeState() {
  SpareStates& spares = Spares();
  {
    std::lock_guard guard(spares.lock);
    if (!spares.states.empty()) {
      auto* state = static_cast<State*>(spares.states.back());
      spares.states.pop_back();
      return state;
    }
  }
  return new State;
}

void AsyncReply::Release(State* state) noexcept {
  // fetch_sub returns the count before the drop, so 1 means this was the last copy.
  if (!state || state->references.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  if (!state->answered.load()) {
    if (auto live = state->channel.lock()) {
      engine::Log::Error("sandbox host: \"" + state->callbackTag + "\" was never answered; sending an empty reply");
      live->Post(state->callbackTag, "");
    }
  }
  state->channel.reset();
  if (state->callbackTag.capacity() <= kSpareTagBytes) {
    // Reset before the state enters the list: from then on another thread may take it, and
    // TakeState hands it out as it is.
    state->answered.store(false);
    state->references.store(1);
    SpareStates& spares = Spares();
    std::lock_guard guard(spares.lock);
    if (spares.states.size() < kSpareStates) {
      spares.states.push_back(state);
      return;
    }
  }
  delete state;
}

AsyncReply::AsyncReply(std::weak_ptr<EventChannel> channel, std::string_view callbackTag) : _state(TakeState()) {
  _state->channel = std::move(channel);
  _state->callbackTag.assign(callbackTag);
}

AsyncReply::AsyncReply(const AsyncReply& other) noexcept : _state(other._state) {
  if (_state) _state->references.fetch_add(1, std::memory_order_relaxed);
}

// The source is left with null. It may still be copied, assigned to or destroyed, but its other
// methods would dereference null.
AsyncReply::AsyncReply(AsyncReply&& other) noexcept : _state(other._state) { other._state = nullptr; }

AsyncReply& AsyncReply::operator=(const AsyncReply& other) noexcept {
  // Counted up before the release, so assigning a reply to itself cannot drop the last reference.
  if (other._state) other._state->references.fetch_add(1, std::memory_order_relaxed);
  Release(_state);
  _state = other._state;
  return *this;
}

AsyncReply& AsyncReply::operator=(AsyncReply&& other) noexcept {
  if (this != &other) {
    Release(_state);
    _state = other._state;
    other._state = nullptr;
  }
  return *this;
}

AsyncReply::~AsyncReply() { Release(_state); }

const std::string& AsyncReply::CallbackTag() const { return _state->callbackTag; }

bool AsyncReply::Send(std::string_view reply, double delayMs) const {
  // Reads and sets the flag in one step, so of two racing senders only one sees false.
  if (_state->answered.exchange(true)) return false;
  if (auto channel = _state->channel.lock()) channel->Post(_state->callbackTag, reply, delayMs);
  // True means this call claimed the answer, even if the channel was already gone and nothing went
  // out.
  return true;
}

bool AsyncReply::SendNow(const std::string& reply) const {
  if (_state->answered.exchange(true)) return false;
  if (auto channel = _state->channel.lock()) channel->SendNow(_state->callbackTag, reply);
  return true;
}

bool AsyncReply::Answered() const { return _state->answered.load(); }

}  // namespace host
