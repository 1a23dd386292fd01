#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/json/EnumTable.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonFieldProbe.h"

namespace engine {

// The one typed reader of the data files: a record of a parsed JSON document with the place it sits in
// ("content/Animation/Player.json: states[3].behaviours[0]"). A missing field leaves the value as it was
// (the caller's default); a field of the wrong shape fails with one message shape everywhere:
//
//   <file>: <path>.<field>: <problem> (line <n>)
//
// The line is found from the document's text when the reader was given it. Each kind of data file keeps
// its own exception type (templates throw TemplateError, animation data AnimationDataError, …): the
// reader raises through the function it was made with, JsonError by default.
class JsonReader {
 public:
  // Throws its message as the caller's exception type; must not return.
  using Raise = void (*)(const std::string& message);

  // `location` is "<file>" for a document's root, or "<file>: <path>" further down. `text` is the whole
  // document the record was parsed from (kept by the caller, which outlives the reader), or null.
  JsonReader(const nlohmann::json& record, std::string location, const std::string* text = nullptr,
             Raise raise = nullptr);

  bool Has(const char* field) const { return Field(field) != nullptr; }
  const nlohmann::json& Raw() const { return *_record; }
  const std::string& Location() const { return _location; }
  const std::string* Text() const { return _text; }
  bool IsObject() const { return _record->is_object(); }
  bool IsArray() const { return _record->is_array(); }

  void Read(const char* field, bool& value) const;
  void Read(const char* field, int& value) const;
  void Read(const char* field, float& value) const;
  void Read(const char* field, double& value) const;
  void Read(const char* field, std::string& value) const;
  void Read(const char* field, Vector2& value) const;  // [x, y]
  void Read(const char* field, Vector3& value) const;  // [x, y] or [x, y, z]
  void Read(const char* field, Color& value) const;    // [r, g, b] or [r, g, b, a], 0..1, or "#rrggbb[aa]"
  void Read(const char* field, std::vector<float>& value) const;
  void Read(const char* field, std::vector<int>& value) const;
  void Read(const char* field, std::vector<std::string>& value) const;

  // A number that must lie in [low, high]: "must be between <low> and <high>" otherwise.
  void ReadInRange(const char* field, float& value, double low, double high) const;
  void ReadInRange(const char* field, double& value, double low, double high) const;
  void ReadInRange(const char* field, int& value, long long low, long long high) const;

  // A whole number as written (2.0 is not one): "expected a whole number", and "out of range" outside I.
  template <std::integral I>
  void ReadWhole(const char* field, I& value) const {
    const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::Int);
    if (!v) return;
    if (!v->is_number_integer()) Fail(field, "expected a whole number" + Got(*v));
    if (v->is_number_unsigned()) {
      const auto number = v->get<std::uint64_t>();
      if (!std::in_range<I>(number)) Fail(field, "out of range");
      value = static_cast<I>(number);
      return;
    }
    const auto number = v->get<std::int64_t>();
    if (!std::in_range<I>(number)) Fail(field, "out of range");
    value = static_cast<I>(number);
  }

  // An enumeration written by name; an unknown name is an error that lists the known ones.
  template <class E>
  void ReadEnum(const char* field, E& value, const EnumTable<E>& names) const {
    NoteChoices(field, JsonFieldProbe::Shape::Choice, names);
    const nlohmann::json* v = Field(field);
    if (!v) return;
    if (!v->is_string()) Fail(field, "expected one of: " + names.Known() + Got(*v));
    if (!names.Find(v->get_ref<const std::string&>(), value)) {
      Fail(field, "unknown value \"" + v->get<std::string>() + "\" (expected one of: " + names.Known() + ")");
    }
  }

  // A list of such names (any number, repeats kept): each unknown one is an error listing the known.
  template <class E>
  void ReadEnumList(const char* field, std::vector<E>& values, const EnumTable<E>& names) const {
    NoteChoices(field, JsonFieldProbe::Shape::ChoiceList, names);
    const nlohmann::json* v = Field(field);
    if (!v) return;
    if (!v->is_array()) Fail(field, "expected a list of: " + names.Known() + Got(*v));
    std::vector<E> result;
    result.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
      const nlohmann::json& item = (*v)[i];
      E value{};
      const std::string at = "item " + std::to_string(i) + ": ";
      if (!item.is_string()) Fail(field, at + "expected one of: " + names.Known() + Got(item));
      // Printable: a name of any length or bytes still makes a one-line error.
      if (!names.Find(item.get_ref<const std::string&>(), value)) {
        Fail(field, at + "unknown value " + Printable(item.get_ref<const std::string&>()) +
                        " (expected one of: " + names.Known() + ")");
      }
      result.push_back(value);
    }
    values = std::move(result);
  }

  // The same from a list written at the call; prefer one table kept beside the enumeration.
  template <class E>
  void ReadEnum(const char* field, E& value, std::initializer_list<std::pair<const char*, E>> names) const {
    ReadEnum(field, value, EnumTable<E>(names));
  }

  // The nested record of an object-valued field, read with the same rules (an empty one when missing).
  JsonReader Sub(const char* field) const;
  // The same for a field the format requires: missing fails with "is required".
  JsonReader Require(const char* field) const;
  // This record must be an object / a list: "expected an object" / "expected a list" otherwise.
  void ExpectObject() const;
  void ExpectArray() const;
  // Element `index` of this list record, at "<path>[index]".
  std::size_t Size() const { return _record->is_array() || _record->is_object() ? _record->size() : 0; }
  JsonReader At(std::size_t index) const;
  // The value of key `key` of this object record, at "<path>.<key>" (for maps keyed by name).
  JsonReader Member(const std::string& key) const;
  // Every key of this object record must be one of `known`: "unknown field" names the first that is not.
  void RequireKnownFields(std::initializer_list<const char*> known) const;

  // Fails at a field of this record, or at the record itself.
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
  [[noreturn]] void FailHere(const std::string& problem) const;
  // "<where>: <problem> (line <n>)", the line looked up in `text` when it is given: the one shape of a
  // data file's error, for the few places that report one without a reader.
  static std::string Message(const std::string& where, const std::string& problem, const std::string* text);
  // A key of the data as an error names it: plain when it reads plainly, otherwise quoted and escaped
  // (line breaks, control bytes, dots that would read as a path) and cut short, so the error stays one
  // clear line.
  static std::string Printable(const std::string& key);
  // The location of a field of this record, as errors name it.
  std::string Where(const std::string& field) const;

 protected:
  // `shape` is what the asking read expects, for a live probe.
  const nlohmann::json* Field(const char* field,
                              JsonFieldProbe::Shape shape = JsonFieldProbe::Shape::Unknown) const;
  template <class E>
  void NoteChoices(const char* field, JsonFieldProbe::Shape shape, const EnumTable<E>& names) const {
    JsonFieldProbe* probe = JsonFieldProbe::Live();
    if (!probe) return;
    std::vector<std::string> choices;
    for (const auto& entry : names.Entries()) {
      // A value answers to its first name; later ones are older spellings a file may still hold.
      if (names.NameOf(entry.second) == entry.first) choices.emplace_back(entry.first);
    }
    probe->NoteChoices(_location, field, shape, std::move(choices));
  }
  static std::string Got(const nlohmann::json& value) { return std::string(" (got ") + value.type_name() + ")"; }
  JsonReader Child(const nlohmann::json& record, const std::string& field) const;

 private:
  [[noreturn]] void Throw(const std::string& where, const std::string& problem) const;

  const nlohmann::json* _record;
  std::string _location;
  const std::string* _text;
  Raise _raise;
};

// The numeric conversions every reader of outside data agrees on: an int32, where 2.0 is as good as 2
// and 2.5 is a mistake; a float that stays finite (1e39 would become infinity).
bool JsonToInt(const nlohmann::json& value, int& out);
bool JsonIsFloat(const nlohmann::json& value);
// A list of minimum..maximum such floats.
bool JsonIsFloatList(const nlohmann::json& value, std::size_t minimum, std::size_t maximum);

}  // namespace engine
