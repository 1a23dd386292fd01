#include "game/core/ManagerInvoke.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::Manager {

ManagerInvoke::ManagerInvoke() : MyMonoBehavior(kUpdate) {
  // A level's timers (rides, prisons, revives, effects) fit without growing in play.
  data.reserve(64);
  addData.reserve(64);
  removeData.reserve(16);
}

void ManagerInvoke::Awake() {
  if (ServiceLocator::ServiceAvailable<ManagerInvoke>()) {
    // A later scene brought its own copy; the first one keeps running the schedule.
    updateActive = false;
    engine::GameObject::Destroy(gameObject());
    return;
  }
  ServiceLocator::AddService(this);
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ManagerInvoke::OnDestroy() { ServiceLocator::RemoveService(this); }

void ManagerInvoke::Invoke(float delay, engine::Callback callback, engine::GameObject* worker, std::string id) {
  Invoke(delay, std::move(callback), worker, 1, std::move(id));
}

void ManagerInvoke::Invoke(float delay, engine::Callback callback, engine::GameObject* worker, std::int32_t loop,
                           std::string id) {
  InvokeData entry;
  entry.delay = delay;
  entry.baseDelay = delay;
  entry.callback = std::move(callback);
  entry.worker = worker;
  entry.Id = std::move(id);
  entry.loop = loop;
  entry.order = ++_scheduled;
  addData.push_back(std::move(entry));
}

void ManagerInvoke::InvokeRepeating(float delay, engine::Callback callback, engine::GameObject* worker, float loopDelay,
                                    std::string id) {
  // The first firing hands over to an endless entry, which only starts counting when it is merged at
  // the next frame; callers rely on that spacing, and both entries carry the id so a cancel stops the
  // repetition at either stage.
  Invoke(delay, std::move(callback), worker, 1, std::move(id));
  addData.back().repeatDelay = loopDelay < 0 ? 0 : loopDelay;
}

void ManagerInvoke::CancelInvokeById(std::string id) {
  InvokeCancel& cancel = removeData.emplace_back();
  cancel.id = std::move(id);
  cancel.before = _scheduled + 1;
}

void ManagerInvoke::Invoke(float delay, std::function<void()> callback, engine::GameObject* worker, std::string id) {
  Invoke(delay, engine::Callback::From(std::move(callback)), worker, 1, std::move(id));
}

void ManagerInvoke::Invoke(float delay, std::function<void()> callback, engine::GameObject* worker, std::int32_t loop,
                           std::string id) {
  Invoke(delay, engine::Callback::From(std::move(callback)), worker, loop, std::move(id));
}

void ManagerInvoke::InvokeRepeating(float delay, std::function<void()> callback, engine::GameObject* worker,
                                    float loopDelay, std::string id) {
  InvokeRepeating(delay, engine::Callback::From(std::move(callback)), worker, loopDelay, std::move(id));
}

void ManagerInvoke::HandOver(InvokeData& first) {
  // The first entry has fired its only time and is dropped next frame, so its callback and id move over.
  // It continues the first entry, so it keeps its place among the cancels, and its overshoot.
  InvokeData& next = addData.emplace_back();
  next.delay = std::max(first.repeatDelay + first.delay, 0.0f);
  next.baseDelay = first.repeatDelay;
  next.order = first.order;
  next.callback = std::move(first.callback);
  next.worker = first.worker;
  next.Id = std::move(first.Id);
  next.loop = -1;
  first.repeatDelay = -1;
  first.Id = InvokeData::kNoId;
}

void ManagerInvoke::UpdateNew() {
  std::erase_if(data, [](const InvokeData& entry) { return entry.loop == 0; });
  if (!addData.empty()) {
    data.insert(data.end(), std::make_move_iterator(addData.begin()), std::make_move_iterator(addData.end()));
    addData.clear();
  }
  if (!removeData.empty()) {
    for (const InvokeCancel& cancel : removeData) {
      std::erase_if(data, [&cancel](const InvokeData& entry) {
        return entry.order < cancel.before && entry.Id == cancel.id;
      });
    }
    removeData.clear();
  }

  const float step = engine::Time::deltaTime();
  // Index walk: callbacks only ever touch addData and removeData, never `data`.
  for (std::size_t i = 0; i < data.size(); ++i) {
    InvokeData& entry = data[i];
    entry.delay -= step;
    if (entry.delay > 0) continue;
    engine::GameObject* worker = entry.worker.Get();
    // A method bound to a destroyed component must not run even if the worker lives on.
    if (worker && worker->activeSelf() && entry.callback && entry.callback.OwnerAlive()) {
      // A throw is logged and leaves this entry due with its count untouched, so it comes round again
      // next frame; the walk goes on, so a failing entry cannot hold up the others.
      if (!engine::World::Guard(entry.callback)) continue;
      if (entry.repeatDelay >= 0) HandOver(entry);
    }
    if (entry.loop > 0) --entry.loop;
    // The overshoot counts towards the next turn, so a period that is not a whole number of frames
    // keeps its average rate; more than a period behind (a long frame) is not made up in a burst.
    entry.delay = std::max(entry.delay + entry.baseDelay, 0.0f);
  }
}

}  // namespace Grimwick::Manager
