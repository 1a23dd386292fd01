#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A callback without arguments bound to an owner and a method. Two callbacks built separately from the
// same owner and the same member function compare equal, which is what lets a component unsubscribe
// with a freshly built callback. If the owner is an engine Object, the callback knows when the owner
// has been destroyed. Binding a member function allocates nothing.
class Callback {
 public:
  Callback() = default;

  template <class T>
  static Callback Bind(T* owner, void (T::*method)()) {
    Callback c;
    c._owner = owner;
    static_assert(sizeof(method) <= sizeof(c._method));
    std::memcpy(c._method, &method, sizeof(method));
    c._thunk = [](void* o, const unsigned char* m) {
      void (T::*pm)();
      std::memcpy(&pm, m, sizeof(pm));
      (static_cast<T*>(o)->*pm)();
    };
    if constexpr (std::is_base_of_v<Object, T>) c._life = owner->Life();
    return c;
  }

  // A free-standing callback (lambda). Each one is its own listener: it only equals its own copies.
  // An empty function gives a null callback, which callers skip, rather than one that throws when run.
  static Callback From(std::function<void()> fn, const Object* owner = nullptr) {
    Callback c;
    if (!fn) return c;
    c._function = std::make_shared<std::function<void()>>(std::move(fn));
    c._owner = c._function.get();
    if (owner) c._life = owner->Life();
    return c;
  }

  explicit operator bool() const { return _thunk != nullptr || _function != nullptr; }

  // False once an owning engine object has been destroyed.
  bool OwnerAlive() const { return !_life || !_life->destroyed; }

  void operator()() const {
    if (_thunk) {
      _thunk(_owner, _method);
    } else if (_function) {
      (*_function)();
    }
  }

  bool operator==(const Callback& o) const {
    return _owner == o._owner && _thunk == o._thunk && std::memcmp(_method, o._method, sizeof(_method)) == 0;
  }

 private:
  void* _owner = nullptr;
  alignas(void*) unsigned char _method[2 * sizeof(void*)] = {};
  void (*_thunk)(void*, const unsigned char*) = nullptr;
  std::shared_ptr<std::function<void()>> _function;
  std::shared_ptr<LifeToken> _life;
};

}  // namespace engine
