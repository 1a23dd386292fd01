#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>

namespace engine {

class NativeObject;

// One argument or result crossing the native-class seam: nothing (a null reference), a boolean, a
// 32-bit int, a 64-bit long, a double, a string or a native object. Reading it as the wrong kind
// raises NativeException, the way a mismatched Java signature fails on a phone.
class NativeValue {
 public:
  NativeValue() = default;
  NativeValue(std::nullptr_t) {}                                  // NOLINT: reads like null
  NativeValue(bool value) : _value(value) {}                      // NOLINT
  NativeValue(std::int32_t value) : _value(value) {}              // NOLINT
  NativeValue(std::int64_t value) : _value(value) {}              // NOLINT
  NativeValue(double value) : _value(value) {}                    // NOLINT
  NativeValue(std::string value) : _value(std::move(value)) {}    // NOLINT
  NativeValue(const char* value) : _value(std::string(value)) {}  // NOLINT
  NativeValue(std::shared_ptr<NativeObject> value);               // NOLINT
  template <class T>
  requires std::is_base_of_v<NativeObject, T> NativeValue(std::shared_ptr<T> value)  // NOLINT
      : NativeValue(std::shared_ptr<NativeObject>(std::move(value))) {}

  // A string the callee only reads during the call, lent rather than copied: every bridge message
  // crosses the seam with two of them. A copy or a move of the value copies the text, so whoever keeps
  // an argument keeps a string of its own.
  static NativeValue Borrowed(const std::string& text) {
    NativeValue value;
    value._value = Lent{&text};
    return value;
  }

  NativeValue(const NativeValue& other) : _value(other.Owned()) {}
  NativeValue(NativeValue&& other) noexcept(false) : _value(std::move(other).Owned()) {}
  NativeValue& operator=(const NativeValue& other) {
    if (this != &other) _value = other.Owned();
    return *this;
  }
  NativeValue& operator=(NativeValue&& other) noexcept(false) {
    if (this != &other) _value = std::move(other).Owned();
    return *this;
  }
  ~NativeValue() = default;

  bool IsNull() const;
  bool IsString() const { return std::holds_alternative<std::string>(_value) || std::holds_alternative<Lent>(_value); }
  bool IsObject() const { return std::holds_alternative<std::shared_ptr<NativeObject>>(_value); }

  bool AsBool() const;
  std::int32_t AsInt() const;
  // Accepts an int as well: a Java long parameter takes an int argument.
  std::int64_t AsLong() const;
  double AsDouble() const;
  const std::string& AsString() const;
  // Null stays null; anything else that is not an object fails.
  const std::shared_ptr<NativeObject>& AsObject() const;

  // "null", "boolean", "int", "long", "double", "string" or "object", for error messages.
  const char* KindName() const;

 private:
  struct Lent {
    const std::string* text;
  };
  using Storage =
      std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, std::shared_ptr<NativeObject>, Lent>;

  Storage Owned() const& {
    if (const auto* lent = std::get_if<Lent>(&_value)) return Storage(std::in_place_type<std::string>, *lent->text);
    return _value;
  }
  Storage Owned() && {
    if (const auto* lent = std::get_if<Lent>(&_value)) return Storage(std::in_place_type<std::string>, *lent->text);
    return std::move(_value);
  }

  Storage _value;
};

using NativeArgs = std::span<const NativeValue>;

}  // namespace engine
