#include "engine/native/NativeRegistry.h"

#include <map>
#include <mutex>

#include "engine/native/NativeClass.h"

namespace engine {

namespace {
struct Registry {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<NativeClass>, std::less<>> classes;
};
Registry& State() {
  // Never destroyed: a host still installed when the process exits unregisters its classes from its
  // own static destructor, which may well run after a static registry would be gone.
  static Registry* registry = new Registry;
  return *registry;
}
}  // namespace

void NativeRegistry::Register(std::shared_ptr<NativeClass> nativeClass) {
  std::lock_guard guard(State().lock);
  std::string name = nativeClass->Name();
  State().classes[std::move(name)] = std::move(nativeClass);
}

void NativeRegistry::Unregister(const std::string& name) {
  std::lock_guard guard(State().lock);
  State().classes.erase(name);
}

std::shared_ptr<NativeClass> NativeRegistry::Find(const std::string& name) {
  std::lock_guard guard(State().lock);
  auto it = State().classes.find(name);
  return it == State().classes.end() ? nullptr : it->second;
}

}  // namespace engine
