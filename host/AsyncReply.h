#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace host {

class EventChannel;

// The one answer an asynchronous call is owed. Copies share it; the first Send counts and later ones
// are ignored. If every copy is dropped unanswered, an empty reply goes out (with an error in the log),
// so the library's caller is never left waiting forever.
class AsyncReply {
 public:
  AsyncReply(std::weak_ptr<EventChannel> channel, std::string callbackTag);

  const std::string& CallbackTag() const;
  // Answers from the host's worker thread after `delayMs`. Returns false if already answered.
  bool Send(std::string_view reply, double delayMs = 0) const;
  // Answers at once from the calling thread; meant for jobs already running on the host's worker.
  bool SendNow(const std::string& reply) const;
  bool Answered() const;

 private:
  struct State {
    std::weak_ptr<EventChannel> channel;
    std::string callbackTag;
    std::atomic<bool> answered{false};
    ~State();
  };
  std::shared_ptr<State> _state;
};

}  // namespace host
