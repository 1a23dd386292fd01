#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Callback.h"
#include "game/core/MyEventId.h"

namespace Grimwick::Manager {

// Argument-less publish/subscribe bus (Observer / Event Queue without the queue): senders and screens
// only share an event id. Listeners are compared by owner and method, so a component unsubscribes with
// a freshly bound callback.
class ManagerEvents {
 public:
  ManagerEvents() = default;

  // Appends; the same listener added twice is called twice.
  void AddListener(MyEventId id, const engine::Callback& param);
  // Drops every registration of that listener for `id`.
  void RemoveListener(MyEventId id, const engine::Callback& param);
  // Calls the listeners of `id` in registration order. Changes made while a dispatch of `id` runs take
  // effect from the next dispatch of `id`. A listener's error is not caught: the rest of this dispatch
  // is skipped.
  void DispatcherListener(MyEventId id);

  // Registrations currently held for `id` (0 when the id never had a listener).
  std::size_t ListenerCount(MyEventId id) const;

 private:
  using Snapshot = std::vector<engine::Callback>;

  struct ListenerList {
    std::vector<engine::Callback> registrations;
    // What a dispatch walks. Shared so that a nested dispatch rebuilding it cannot pull the vector out
    // from under an outer dispatch still walking the old one.
    std::shared_ptr<Snapshot> snapshot = std::make_shared<Snapshot>();
    bool changed = false;
  };

  std::unordered_map<MyEventId, ListenerList> events;
};

}  // namespace Grimwick::Manager
