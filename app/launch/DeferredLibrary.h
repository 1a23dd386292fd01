#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace Grimwick {

// A shared library the game executable opens on its first call into it rather than at load (see
// DeferredSdl.cpp and DeferredCodecs.cpp): a headless run then never maps it, nor what it depends on.
// Safe to use from any thread.
class DeferredLibrary {
 public:
  explicit DeferredLibrary(const char* soname) : _soname(soname) {}
  DeferredLibrary(const DeferredLibrary&) = delete;
  DeferredLibrary& operator=(const DeferredLibrary&) = delete;

  // The address of `symbol`, opening the library first if need be; null when the library cannot be
  // opened or lacks the symbol (Error() then says why).
  void* Find(const char* symbol);
  // The same, without opening the library: null unless something already brought it into the process
  // (it may have come in as another library's dependency).
  void* FindLoaded(const char* symbol);
  // Why the last Find failed.
  std::string Error() const;

  template <class Fn>
  Fn Find(const char* symbol) {
    return reinterpret_cast<Fn>(Find(symbol));
  }
  template <class Fn>
  Fn FindLoaded(const char* symbol) {
    return reinterpret_cast<Fn>(FindLoaded(symbol));
  }

 private:
  void* Open();
  void* Lookup(void* handle, const char* symbol);

  const char* _soname;
  std::once_flag _opened;
  std::atomic<void*> _handle{nullptr};
  mutable std::mutex _errorLock;
  std::string _error;
};

}  // namespace Grimwick
