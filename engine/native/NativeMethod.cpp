/*
 * Checks a native call's argument count, so that a method body can index its arguments once the
 * check has passed.
 */
#include "engine/native/NativeMethod.h"

#include <string>

#include "engine/native/NativeException.h"

namespace engine {

void RequireArgCount(std::string_view where, NativeArgs args, std::size_t count) {
  if (args.size() == count) return;
  throw NativeException(std::string(where) + ": expected " + std::to_string(count) + " argument(s), got " +
                        std::to_string(args.size()));
}

}  // namespace engine
