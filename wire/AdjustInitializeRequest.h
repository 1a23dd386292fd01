/*
 * Pairs the start-up message's tag with its four settings and the string keys they travel under.
 */
#pragma once

#include <cstdint>
#include <string>

namespace wire {

// What "AdjustBridgeInitialize" carries: the attribution SDK's start-up settings.
struct AdjustInitializeRequest {
  static constexpr const char* kTag = "AdjustBridgeInitialize";

  std::string token;
  std::int32_t environment = 0;
  std::int32_t logLevel = 0;
  bool eventBufferingEnabled = false;

  // The visitor receives the members by reference, so one field list can serve both reading and
  // filling the record.
  template <class V>
  void Fields(V& v) {
    v("token", token);
    v("environment", environment);
    v("logLevel", logLevel);
    v("eventBufferingEnabled", eventBufferingEnabled);
  }
};

}  // namespace wire
