#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "host/AsyncReply.h"

namespace host {

// The host's table of bridge tags. A synchronous handler returns its reply; an asynchronous one gets
// the caller's message and the reply it owes. Filled and used on the main thread (where the library's
// calls come from).
class MessageRouter {
 public:
  using SyncHandler = std::function<std::string(const std::string& message)>;
  using AsyncHandler = std::function<void(const std::string& message, AsyncReply reply)>;

  // A tag has one handler; setting it again replaces the old one (tests swap replies this way).
  void SetSync(std::string tag, SyncHandler handler);
  void SetAsync(std::string tag, AsyncHandler handler);
  void Remove(std::string_view tag);

  const SyncHandler* FindSync(std::string_view tag) const;
  const AsyncHandler* FindAsync(std::string_view tag) const;

 private:
  std::map<std::string, SyncHandler, std::less<>> _sync;
  std::map<std::string, AsyncHandler, std::less<>> _async;
};

}  // namespace host
