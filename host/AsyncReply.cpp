#include "host/AsyncReply.h"

#include "engine/core/Log.h"
#include "host/EventChannel.h"

namespace host {

AsyncReply::AsyncReply(std::weak_ptr<EventChannel> channel, std::string callbackTag)
    : _state(std::make_shared<State>()) {
  _state->channel = std::move(channel);
  _state->callbackTag = std::move(callbackTag);
}

const std::string& AsyncReply::CallbackTag() const { return _state->callbackTag; }

bool AsyncReply::Send(std::string_view reply, double delayMs) const {
  if (_state->answered.exchange(true)) return false;
  if (auto channel = _state->channel.lock()) channel->Post(_state->callbackTag, reply, delayMs);
  return true;
}

bool AsyncReply::SendNow(const std::string& reply) const {
  if (_state->answered.exchange(true)) return false;
  if (auto channel = _state->channel.lock()) channel->SendNow(_state->callbackTag, reply);
  return true;
}

bool AsyncReply::Answered() const { return _state->answered.load(); }

AsyncReply::State::~State() {
  if (answered.load()) return;
  auto live = channel.lock();
  if (!live) return;
  engine::Log::Error("sandbox host: \"" + callbackTag + "\" was never answered; sending an empty reply");
  live->Post(callbackTag, "");
}

}  // namespace host
