#include "app/launch/DeferredLibrary.h"

#include <dlfcn.h>

namespace Grimwick {

void* DeferredLibrary::Open() {
  std::call_once(_opened, [this] {
    if (_handle.load(std::memory_order_acquire)) return;
    // Lazy binding: a windowed run only pays for the functions it reaches.
    void* handle = dlopen(_soname, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      const std::lock_guard lock(_errorLock);
      _error = std::string(_soname) + " cannot be loaded: " + (why ? why : "unknown error");
      return;
    }
    void* expected = nullptr;
    if (!_handle.compare_exchange_strong(expected, handle, std::memory_order_acq_rel)) dlclose(handle);
  });
  return _handle.load(std::memory_order_acquire);
}

void* DeferredLibrary::Lookup(void* handle, const char* symbol) {
  void* address = dlsym(handle, symbol);
  if (!address) {
    const std::lock_guard lock(_errorLock);
    _error = std::string(_soname) + " has no " + symbol;
  }
  return address;
}

void* DeferredLibrary::Find(const char* symbol) {
  void* handle = _handle.load(std::memory_order_acquire);
  if (!handle) handle = Open();
  return handle ? Lookup(handle, symbol) : nullptr;
}

void* DeferredLibrary::FindLoaded(const char* symbol) {
  void* handle = _handle.load(std::memory_order_acquire);
  if (!handle) {
    // Adopting a copy that is already in keeps it there: the reference dlopen takes is never dropped,
    // like the one Open takes.
    handle = dlopen(_soname, RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!handle) return nullptr;
    void* expected = nullptr;
    if (!_handle.compare_exchange_strong(expected, handle, std::memory_order_acq_rel)) {
      dlclose(handle);
      handle = expected;
    }
  }
  return Lookup(handle, symbol);
}

std::string DeferredLibrary::Error() const {
  const std::lock_guard lock(_errorLock);
  return _error;
}

}  // namespace Grimwick
