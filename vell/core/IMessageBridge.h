#pragma once

#include <functional>
#include <string>

#include "async/Task.h"

namespace Vell {

// The library's only road to the native plugin host: pairs of strings, a tag naming the operation or
// event and a message carrying its data. Booleans travel as "true"/"false", integers as decimal text,
// records as JSON objects, no data as the empty string.
class IMessageBridge {
 public:
  using Handler = std::function<void(const std::string& message)>;

  virtual ~IMessageBridge() = default;

  virtual void RegisterHandler(Handler handler, const std::string& tag) = 0;
  // Blocks until the host's handler returns; its reply comes back unchanged.
  virtual std::string Call(const std::string& tag, const std::string& message) = 0;
  // Completes with the host's reply, on the main thread, whenever the host sends it. No deadline.
  virtual async::Task<std::string> CallAsync(const std::string& tag, const std::string& message) = 0;
};

}  // namespace Vell
