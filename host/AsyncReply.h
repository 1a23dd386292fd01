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
  AsyncReply(std::weak_ptr<EventChannel> channel, std::string_view callbackTag);
  AsyncReply(const AsyncReply& other) noexcept;
  AsyncReply(AsyncReply&& other) noexcept;
  AsyncReply& operator=(const AsyncReply& other) noexcept;
  AsyncReply& operator=(AsyncReply&& other) noexcept;
  ~AsyncReply();

  const std::string& CallbackTag() const;
  // Answers from the host's worker thread after `delayMs`. Returns false if already answered.
  bool Send(std::string_view reply, double delayMs = 0) const;
  // Answers at once from the calling thread; meant for jobs already running on the host's worker.
  bool SendNow(const std::string& reply) const;
  bool Answered() const;

 private:
  // Shared by the copies, counted by hand: every asynchronous call makes one, so a released state goes
  // back to a spare list with its tag's capacity and the next call takes it from there.
  struct State {
    std::weak_ptr<EventChannel> channel;
    std::string callbackTag;
    std::atomic<bool> answered{false};
    std::atomic<int> references{1};
  };
  static State* TakeState();
  // Drops one reference; the last one answers an unanswered call and recycles the state.
  static void Release(State* state) noexcept;

  State* _state;
};

}  // namespace host
