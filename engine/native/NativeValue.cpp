/*
 * Checked reads of a NativeValue: a reader tests which alternative the variant holds and returns
 * its content, or ends in WrongKind, which throws with both kinds named.
 */
#include "engine/native/NativeValue.h"

#include "engine/native/NativeException.h"
#include "engine/native/NativeObject.h"

namespace engine {

namespace {
[[noreturn]] void WrongKind(const char* wanted, const NativeValue& value) {
  throw NativeException(std::string("native value: expected ") + wanted + ", got " + value.KindName());
}
}  // namespace

// An empty pointer stays monostate, so IsNull is true for it and IsObject false.
NativeValue::NativeValue(std::shared_ptr<NativeObject> value) {
  if (value) _value = std::move(value);
}

bool NativeValue::IsNull() const { return std::holds_alternative<std::monostate>(_value); }

bool NativeValue::AsBool() const {
  if (const auto* v = std::get_if<bool>(&_value)) return *v;
  WrongKind("boolean", *this);
}

std::int32_t NativeValue::AsInt() const {
  if (const auto* v = std::get_if<std::int32_t>(&_value)) return *v;
  WrongKind("int", *this);
}

std::int64_t NativeValue::AsLong() const {
  if (const auto* v = std::get_if<std::int64_t>(&_value)) return *v;
  if (const auto* v = std::get_if<std::int32_t>(&_value)) return *v;
  WrongKind("long", *this);
}

// Nothing is widened here: a value holding the int 3 fails with "expected double, got int".
double NativeValue::AsDouble() const {
  if (const auto* v = std::get_if<double>(&_value)) return *v;
  WrongKind("double", *this);
}

const std::string& NativeValue::AsString() const {
  if (const auto* v = std::get_if<std::string>(&_value)) return *v;
  // This reference is to the lender's own string, so it is good only while that string lives.
  if (const auto* v = std::get_if<Lent>(&_value)) return *v->text;
  WrongKind("string", *this);
}

const std::shared_ptr<NativeObject>& NativeValue::AsObject() const {
  // Static because the result is returned by reference and must outlive the call.
  static const std::shared_ptr<NativeObject> kNull;
  if (IsNull()) return kNull;
  if (const auto* v = std::get_if<std::shared_ptr<NativeObject>>(&_value)) return *v;
  WrongKind("object", *this);
}

const char* NativeValue::KindName() const {
  // The numbers are positions in Storage, so reordering its alternatives means renumbering here; 7
  // is Lent, which reads as a string.
  switch (_value.index()) {
    case 0:
      return "null";
    case 1:
      return "boolean";
    case 2:
      return "int";
    case 3:
      return "long";
    case 4:
      return "double";
    case 5:
    case 7:
      return "string";
    default:
      return "object";
  }
}

}  // namespace engine
