#pragma once

#include <string>

namespace wire {

// What "Platform_testConnection" asks: which host to reach, and within how many seconds.
struct TestConnectionRequest {
  std::string host_name;
  float time_out = 0;

  template <class V>
  void Fields(V& v) {
    v("host_name", host_name);
    v("time_out", time_out);
  }
};

}  // namespace wire
