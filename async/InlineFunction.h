#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace async {

namespace detail {
template <class F>
inline constexpr bool kIsStdFunction = false;
template <class S>
inline constexpr bool kIsStdFunction<std::function<S>> = true;
}  // namespace detail

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

// A move-only callable that keeps callables up to `Capacity` bytes inside itself. The continuations,
// timers and hand-overs of every asynchronous call capture a task, a weak owner and a counter or two:
// std::function keeps only trivially copyable captures of two pointers in place and puts all of these
// on the heap, several times a call. Larger callables still work, from the heap.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}  // NOLINT: reads like an empty std::function

  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  InlineFunction(F&& callable) {  // NOLINT: a lambda converts, as it does to std::function
    using Stored = std::decay_t<F>;
    if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored> || detail::kIsStdFunction<Stored>) {
      if (!callable) return;  // an empty std::function or a null pointer stays empty
    }
    if constexpr (kInPlace<Stored>) {
      ::new (static_cast<void*>(&_storage)) Stored(std::forward<F>(callable));
      _ops = &kInPlaceOps<Stored>;
    } else {
      *reinterpret_cast<Stored**>(&_storage) = new Stored(std::forward<F>(callable));
      _ops = &kOnHeapOps<Stored>;
    }
  }

  InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const noexcept { return _ops != nullptr; }

  // Like std::function, callable through a const reference; throws std::bad_function_call when empty.
  R operator()(Args... args) const {
    if (!_ops) throw std::bad_function_call();
    return _ops->invoke(const_cast<Storage*>(&_storage), std::forward<Args>(args)...);
  }

 private:
  struct Storage {
    alignas(std::max_align_t) unsigned char bytes[Capacity];
  };

  struct Ops {
    R (*invoke)(Storage*, Args&&...);
    void (*move)(Storage* to, Storage* from) noexcept;  // leaves `from` destroyed
    void (*destroy)(Storage*) noexcept;
  };

  template <class F>
  static constexpr bool kInPlace = sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
                                   std::is_nothrow_move_constructible_v<F>;

  template <class F>
  static constexpr Ops kInPlaceOps = {
      [](Storage* s, Args&&... args) -> R { return std::invoke(*std::launder(reinterpret_cast<F*>(s)), std::forward<Args>(args)...); },
      [](Storage* to, Storage* from) noexcept {
        F* source = std::launder(reinterpret_cast<F*>(from));
        ::new (static_cast<void*>(to)) F(std::move(*source));
        source->~F();
      },
      [](Storage* s) noexcept { std::launder(reinterpret_cast<F*>(s))->~F(); },
  };

  template <class F>
  static constexpr Ops kOnHeapOps = {
      [](Storage* s, Args&&... args) -> R { return std::invoke(**reinterpret_cast<F**>(s), std::forward<Args>(args)...); },
      [](Storage* to, Storage* from) noexcept { *reinterpret_cast<F**>(to) = *reinterpret_cast<F**>(from); },
      [](Storage* s) noexcept { delete *reinterpret_cast<F**>(s); },
  };

  void TakeFrom(InlineFunction& other) noexcept {
    if (!other._ops) return;
    other._ops->move(&_storage, &other._storage);
    _ops = other._ops;
    other._ops = nullptr;
  }
  void Reset() noexcept {
    if (!_ops) return;
    const Ops* ops = _ops;
    _ops = nullptr;
    ops->destroy(&_storage);
  }

  Storage _storage;
  const Ops* _ops = nullptr;
};

}  // namespace async
