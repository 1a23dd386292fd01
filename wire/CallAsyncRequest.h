#pragma once

#include <string>

namespace wire {

// What an asynchronous call sends: where the reply will come back, and the caller's message as a
// JSON string (so quotes and backslashes in it are escaped by the serialiser).
struct CallAsyncRequest {
  std::string callback_tag;
  std::string message;

  template <class V>
  void Fields(V& v) {
    v("callback_tag", callback_tag);
    v("message", message);
  }
};

}  // namespace wire
