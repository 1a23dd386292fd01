#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/native/NativeValue.h"

namespace engine {

// The body of a native method: takes the call's arguments, returns its result (null for void).
using NativeMethod = std::function<NativeValue(NativeArgs)>;

// Fails with a clear NativeException unless exactly `count` arguments were passed; `where` names the
// method ("UnityMessageBridge.call").
void RequireArgCount(std::string_view where, NativeArgs args, std::size_t count);

}  // namespace engine
