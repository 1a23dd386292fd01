#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Grimwick::Manager {

// One scheduled call of ManagerInvoke.
class InvokeData {
 public:
  static constexpr const char* kNoId = "notset";

  float delay = 0;      // seconds of game time until it falls due
  float baseDelay = 0;  // what `delay` is reset to after each firing
  engine::Callback callback;
  engine::Ref<engine::GameObject> worker;  // runs only while this exists and is switched on itself
  std::string Id = kNoId;
  std::int32_t loop = 1;  // firings left: > 0 counts down, 0 finished, < 0 endless
  // A repeating call's first firing: once it has run, an endless entry with this period takes over
  // (negative: none). Kept in the entry so starting a repetition needs no wrapping closure.
  float repeatDelay = -1;
  // When it was scheduled, counted by its ManagerInvoke: a cancel reaches only what came before it.
  std::uint64_t order = 0;
};

// A cancel by id, applied at the start of the next frame to the entries scheduled before it.
class InvokeCancel {
 public:
  std::string id;
  std::uint64_t before = 0;
};

}  // namespace Grimwick::Manager
