#pragma once

#include <memory>
#include <string>

namespace engine {

class NativeClass;

// The process's native classes by name. On a phone this is the class path behind JNI; on the desktop
// the sandbox host fills it. Safe to use from any thread.
class NativeRegistry {
 public:
  // Replaces a class registered under the same name.
  static void Register(std::shared_ptr<NativeClass> nativeClass);
  static void Unregister(const std::string& name);
  // Null when no class has that name.
  static std::shared_ptr<NativeClass> Find(const std::string& name);
};

}  // namespace engine
