#pragma once

#include <string>

namespace host {

// Readable names of the threads that cross the bridge, for the trace: "main", "host-worker", or
// "thread-N" for any thread nobody named.
class ThreadNames {
 public:
  static void SetCurrent(std::string name);
  static const std::string& Current();
};

}  // namespace host
