#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "game/core/InvokeData.h"
#include "game/core/MyMonoBehavior.h"

namespace Grimwick::Manager {

// Delayed and repeating calls in game time, tied to a worker object and cancellable by id. New entries
// and cancellations wait in their own lists until the start of the next frame, so the list being walked
// never changes under the walk, whatever the callbacks schedule or cancel.
//
// One instance lives for the whole run (it keeps its object across scene loads); a second copy
// destroys its own object. Found through ServiceLocator::GetService<ManagerInvoke>().
class ManagerInvoke : public MyMonoBehavior {
 public:
  ManagerInvoke();

  void Invoke(float delay, engine::Callback callback, engine::GameObject* worker, std::string id = InvokeData::kNoId);
  void Invoke(float delay, engine::Callback callback, engine::GameObject* worker, std::int32_t loop, std::string id);
  // First call after `delay`, then every `loopDelay` for ever (until cancelled by `id`).
  void InvokeRepeating(float delay, engine::Callback callback, engine::GameObject* worker, float loopDelay,
                       std::string id);
  // Takes effect at the start of the next frame, also for calls scheduled earlier in this frame, but
  // never for one scheduled after it: a gun that stops and a gun that starts in one frame share the id.
  void CancelInvokeById(std::string id);

  // The same with plain functions (each one is its own callback).
  void Invoke(float delay, std::function<void()> callback, engine::GameObject* worker,
              std::string id = InvokeData::kNoId);
  void Invoke(float delay, std::function<void()> callback, engine::GameObject* worker, std::int32_t loop,
              std::string id);
  void InvokeRepeating(float delay, std::function<void()> callback, engine::GameObject* worker, float loopDelay,
                       std::string id);

  void UpdateNew() override;

  const std::vector<InvokeData>& Data() const { return data; }
  std::size_t PendingCount() const { return addData.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void HandOver(InvokeData& first);

  std::vector<InvokeData> data;
  std::vector<InvokeData> addData;
  std::vector<InvokeCancel> removeData;
  std::uint64_t _scheduled = 0;
};

}  // namespace Grimwick::Manager
