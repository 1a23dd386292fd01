#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostWorker.h"

namespace engine {
class NativeObject;
}

namespace host {

class MessageTrace;

// The host's way back into the library: the bridge's callback proxy and the worker thread that calls
// it. Every event and every asynchronous reply leaves through here, from the worker, so the library's
// hand-over to the main thread is exercised on every run.
class EventChannel {
 public:
  explicit EventChannel(std::shared_ptr<MessageTrace> trace);
  ~EventChannel();

  void SetReceiver(std::shared_ptr<engine::NativeObject> receiver);
  bool HasReceiver() const;

  // Sends (tag, message) through the library's callCpp from the worker thread after `delayMs`. The
  // texts are copied at once.
  void Post(std::string_view tag, std::string_view message, double delayMs = 0);
  // Sends at once on the calling thread; for tests that play a host thread of their own. Returns false
  // (and logs) when the library has not registered its receiver yet or the receiver failed.
  bool SendNow(const std::string& tag, const std::string& message);

  // Runs `job` on the worker thread after `delayMs`, for simulations that work before they answer.
  void RunOnWorker(std::function<void()> job, double delayMs = 0);

  // See HostWorker::WaitIdle.
  bool WaitIdle(std::chrono::milliseconds limit) { return _worker.WaitIdle(limit); }
  // See HostWorker::SetStepped.
  void SetStepped(bool stepped) { _worker.SetStepped(stepped); }

  void Stop();

 private:
  // An event waiting for the worker: its texts, in a block that goes back to the spares once sent (or
  // dropped), so the next event reuses the block and the texts' capacity.
  struct Outgoing {
    std::string tag;
    std::string message;
  };
  struct Recycle {
    EventChannel* channel;
    void operator()(Outgoing* outgoing) const noexcept;
  };
  using OutgoingPtr = std::unique_ptr<Outgoing, Recycle>;
  OutgoingPtr TakeOutgoing();

  std::mutex _spareLock;
  std::vector<std::unique_ptr<Outgoing>> _spares;  // declared before the worker, whose jobs return blocks
  std::shared_ptr<MessageTrace> _trace;
  mutable std::mutex _lock;
  std::shared_ptr<engine::NativeObject> _receiver;
  HostWorker _worker;
};

}  // namespace host
