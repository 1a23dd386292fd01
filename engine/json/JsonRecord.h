#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonError.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonSyntax.h"

// The engine's serialiser for plain records. A record lists its fields once, in order:
//
//   struct WeaponDetail {
//     std::string weaponName;
//     int cost = 0;
//     template <class V> void Fields(V& v) { v("weaponName", weaponName); v("cost", cost); }
//   };
//
// and gets ToJson (fields in that order), FromJsonOverwrite (present fields only; the rest keep their
// values) and FromJson. Supported field types: bool, integers, float, double, std::string, enumerations
// (written as integers), nested records, and std::vector of any of these. Unknown keys are ignored.

namespace engine {

namespace json_record {

using Json = nlohmann::ordered_json;

struct Writer;
struct Reader;

template <class T>
concept Record = std::is_class_v<T> && requires(T& t, Writer& w, Reader& r) {
  t.Fields(w);
  t.Fields(r);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
Json ToValue(const T& value);

struct Writer {
  Json* out;
  template <class F>
  void operator()(const char* name, const F& value) {
    (*out)[name] = ToValue(value);
  }
};

// Floats are written with their shortest exact decimal form ("0.1", not "0.10000000149011612"), which
// reads back to the same float. JSON has no NaN or infinity; they travel as strings.
template <std::floating_point T>
Json FloatValue(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if constexpr (std::is_same_v<T, float>) {
    // from_chars, not strtod: the text must not depend on the process locale.
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = 0;
    if (written.ec == std::errc() && std::from_chars(buffer, written.ptr, widened).ec == std::errc()) return widened;
  }
  return static_cast<double>(value);
}

template <class T>
Json ToValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_integral_v<T>) {
    return value;
  } else if constexpr (std::is_floating_point_v<T>) {
    return FloatValue(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string>) {
    return std::string(value);
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(ToValue(item));
    return array;
  } else if constexpr (Record<T>) {
    Json object = Json::object();
    Writer writer{&object};
    // Fields() is written once for reading and writing; the writer only looks.
    const_cast<T&>(value).Fields(writer);
    return object;
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be written as JSON");
  }
}

// A field of the wrong type or range; `where` and `problem` apart, so a reader that knows the file can
// name it and the line.
class FieldMismatch : public JsonError {
 public:
  FieldMismatch(std::string where_, std::string problem_)
      : JsonError(where_ + ": " + problem_), where(std::move(where_)), problem(std::move(problem_)) {}
  std::string where;
  std::string problem;
};

[[noreturn]] inline void Mismatch(const std::string& where, const char* expected, const Json& got) {
  throw FieldMismatch(where, std::string("expected ") + expected + ", got " + got.type_name());
}

template <class T>
void FromValue(const Json& in, const std::string& where, T& value);

struct Reader {
  const Json* in;
  std::string path;
  template <class F>
  void operator()(const char* name, F& value) {
    auto it = in->find(name);
    if (it == in->end()) return;
    FromValue(*it, path.empty() ? std::string(name) : path + "." + name, value);
  }
};

template <class I>
I ToInteger(const Json& in, const std::string& where) {
  if (in.is_number_unsigned()) {
    auto v = in.get<unsigned long long>();
    if (std::in_range<I>(v)) return static_cast<I>(v);
  } else if (in.is_number_integer()) {
    auto v = in.get<long long>();
    if (std::in_range<I>(v)) return static_cast<I>(v);
  } else if (in.is_number_float()) {
    // 3.0 is an integer written by a float-minded tool; 3.5 is not.
    double d = in.get<double>();
    // The upper bound is exclusive: the largest 64-bit values round up to 2^63 or 2^64 as doubles, and
    // converting those would be undefined.
    if (std::trunc(d) == d && d >= static_cast<double>(std::numeric_limits<I>::min()) &&
        d < static_cast<double>(std::numeric_limits<I>::max()) + 1.0) {
      return static_cast<I>(d);
    }
  } else {
    Mismatch(where, "an integer", in);
  }
  throw FieldMismatch(where, in.dump() + " is not an integer in range");
}

template <class T>
void FromValue(const Json& in, const std::string& where, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!in.is_boolean()) Mismatch(where, "true or false", in);
    value = in.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    value = static_cast<T>(ToInteger<std::underlying_type_t<T>>(in, where));
  } else if constexpr (std::is_integral_v<T>) {
    value = ToInteger<T>(in, where);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (in.is_number()) {
      value = static_cast<T>(in.get<double>());
    } else if (in == "NaN") {
      value = std::numeric_limits<T>::quiet_NaN();
    } else if (in == "Infinity") {
      value = std::numeric_limits<T>::infinity();
    } else if (in == "-Infinity") {
      value = -std::numeric_limits<T>::infinity();
    } else {
      Mismatch(where, "a number", in);
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!in.is_string()) Mismatch(where, "a string", in);
    value = in.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    if (!in.is_array()) Mismatch(where, "a list", in);
    T items(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) FromValue(in[i], where + "[" + std::to_string(i) + "]", items[i]);
    value = std::move(items);
  } else if constexpr (Record<T>) {
    if (!in.is_object()) Mismatch(where, "an object", in);
    Reader reader{&in, where};
    value.Fields(reader);
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be read from JSON");
  }
}

}  // namespace json_record

template <class T>
std::string ToJson(const T& record, int indent = -1) {
  static_assert(json_record::Record<T>, "ToJson needs a record with Fields()");
  try {
    return json_record::ToValue(record).dump(indent);
  } catch (const nlohmann::json::type_error& e) {
    // The only failure of writing: a string that is not UTF-8, which JSON text cannot carry.
    std::string reason = e.what();
    if (std::size_t close = reason.find("] "); close != std::string::npos) reason.erase(0, close + 2);
    throw JsonError("cannot write JSON: a text is not valid UTF-8 (" + reason + ")");
  }
}

// Reads the fields present in `text` into `record`. On any error the record is left exactly as it was.
template <class T>
void FromJsonOverwrite(const std::string& text, T& record) {
  static_assert(json_record::Record<T>, "FromJsonOverwrite needs a record with Fields()");
  json_record::Json root = ParseOrderedJson(text);
  if (!root.is_object()) throw JsonError(std::string("expected a JSON object at the top, got ") + root.type_name());
  T copy = record;
  json_record::Reader reader{&root, ""};
  copy.Fields(reader);
  record = std::move(copy);
}

template <class T>
T FromJson(const std::string& text) {
  T record{};
  FromJsonOverwrite(text, record);
  return record;
}

// The same for a data file: errors read like every data file's, "<source>: <field>: <problem> (line <n>)".
// `written` is the file as written when `text` is a rewrite of it with the same fields (lines are
// looked up there).
template <class T>
T FromJsonFile(const std::string& text, const std::string& source, const std::string* written = nullptr) {
  try {
    return FromJson<T>(text);
  } catch (const json_record::FieldMismatch& e) {
    throw JsonError(JsonReader::Message(source + ": " + e.where, e.problem, written ? written : &text));
  } catch (const JsonError& e) {
    throw JsonError(source + ": " + e.what());
  }
}

}  // namespace engine
