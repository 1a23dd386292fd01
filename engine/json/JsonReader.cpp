/*
 * Reads typed fields out of a parsed JSON record and reports problems with the place they
 * occurred. Reads by field name go through Field, which tells a live probe what was asked and
 * gives null for an absent field, in which case the caller's value stays as its default. A present
 * field of the wrong kind goes to Fail, which builds the message with location and, if the source
 * text is known, line, and then throws. Sub, Require, At and Member make readers for nested values
 * that carry a longer location and the same text and raise hook. Records and text are held by
 * pointer and must outlive the readers.
 */
#include "engine/json/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/ColorText.h"
#include "engine/json/JsonLine.h"

namespace engine {

namespace {

// Static because readers made by Sub for a missing field keep a pointer to it.
const nlohmann::json& EmptyRecord() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

// 86400000, not 8.64e+07: a bound is read by a person fixing the file.
std::string Bound(double value) {
  // Below 1e15 a whole double is exact and fits a long long. Others, such as 0.5, take the
  // stream's format.
  if (std::trunc(value) == value && std::abs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string Range(double low, double high) { return "must be between " + Bound(low) + " and " + Bound(high); }

// A nested template's location names the outer file first ("A.json: children[1] → B.json: c[0]"); the
// text a reader holds is the innermost file's.
std::string_view Innermost(std::string_view location) {
  constexpr std::string_view kArrow = " → ";
  // The last arrow is the one that counts, since files may nest more than once. The arrow takes
  // several bytes in UTF-8, so its length comes from size().
  const std::size_t arrow = location.rfind(kArrow);
  return arrow == std::string_view::npos ? location : location.substr(arrow + kArrow.size());
}

// The field path inside the innermost file: what follows its "<file>: ".
std::string_view PathOf(std::string_view location) {
  const std::string_view inner = Innermost(location);
  // "A.json: b[2].c" gives "b[2].c". The space is part of the separator, so a bare colon in a file
  // path does not split it. A location without a field gives an empty path, which JsonLineOf
  // answers with the line of the document's first value.
  const std::size_t colon = inner.find(": ");
  return colon == std::string_view::npos ? std::string_view() : inner.substr(colon + 2);
}

// True while the location is just a file name; Where uses this to choose between ": " and "."
// before the next field.
bool IsRoot(std::string_view location) { return Innermost(location).find(": ") == std::string_view::npos; }

}  // namespace

// 1e39 is finite as a double but becomes infinite as a float, so it is refused.
bool JsonIsFloat(const nlohmann::json& value) {
  return value.is_number() && std::isfinite(static_cast<float>(value.get<double>()));
}

// Both size limits are inclusive.
bool JsonIsFloatList(const nlohmann::json& value, std::size_t minimum, std::size_t maximum) {
  if (!value.is_array() || value.size() < minimum || value.size() > maximum) return false;
  for (const auto& item : value) {
    if (!JsonIsFloat(item)) return false;
  }
  return true;
}

// Accepts whole numbers however they are stored, so 3.0 passes and 3.5 does not. `value` is
// written only on success.
bool JsonToInt(const nlohmann::json& v, int& value) {
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  // Must come before the signed test, because is_number_integer is true for unsigned values too.
  // Read as long long, 18446744073709551615 would turn into -1 and pass the range check.
  if (v.is_number_unsigned()) {
    if (v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
    value = static_cast<int>(v.get<unsigned long long>());
    return true;
  }
  if (v.is_number_integer()) {
    const long long wide = v.get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(wide);
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // The range is tested before the cast, since converting an out-of-range double to int is
    // undefined. NaN differs from itself and so fails the first comparison.
    if (std::trunc(d) != d || d < kMin || d > kMax) return false;
    value = static_cast<int>(d);
    return true;
  }
  return false;
}

JsonReader::JsonReader(const nlohmann::json& record, std::string location, const std::string* text, Raise raise)
    : _record(&record), _location(std::move(location)), _text(text), _raise(raise) {}

const nlohmann::json* JsonReader::Field(const char* field, JsonFieldProbe::Shape shape) const {
  // Noted before the lookup, so a probe learns of fields the record does not have.
  if (JsonFieldProbe* probe = JsonFieldProbe::Live()) probe->Note(_location, field, shape);
  // A record that is not an object behaves as if it had no fields; ExpectObject is there for
  // callers that want an error instead.
  if (!_record->is_object()) return nullptr;
  auto it = _record->find(field);
  return it == _record->end() ? nullptr : &*it;
}

// From "A.json", field "b" gives "A.json: b", then "[2]" gives "A.json: b[2]", then "c" gives
// "A.json: b[2].c". PathOf takes this form apart again to find the line, so the two must agree.
std::string JsonReader::Where(const std::string& field) const {
  if (field.empty()) return _location;
  if (IsRoot(_location)) return _location + ": " + field;
  return _location + (field.front() == '[' ? "" : ".") + field;
}

std::string JsonReader::Message(const std::string& where, const std::string& problem, const std::string* text) {
  std::string message = where + ": " + problem;
  if (text) {
    // A line of 0 means the text held no value, and the message then goes without one.
    if (const int line = JsonLineOf(*text, PathOf(where)); line > 0) message += " (line " + std::to_string(line) + ")";
  }
  return message;
}

void JsonReader::Throw(const std::string& where, const std::string& problem) const {
  const std::string message = Message(where, problem, _text);
  // The hook can throw an exception type of its own. If it returns, JsonError is thrown, so
  // control never comes back from here; the Read methods rely on that when they use a value right
  // after a failed check.
  if (_raise) _raise(message);
  throw JsonError(message);
}

void JsonReader::Fail(const std::string& field, const std::string& problem) const { Throw(Where(field), problem); }

void JsonReader::FailHere(const std::string& problem) const { Throw(_location, problem); }

JsonReader JsonReader::Child(const nlohmann::json& record, const std::string& field) const {
  return JsonReader(record, Where(field), _text, _raise);
}

void JsonReader::Read(const char* field, bool& value) const {
  const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::Bool);
  // Only an absent field keeps the default. An explicit null is present, so it fails the type
  // check below.
  if (!v) return;
  if (!v->is_boolean()) Fail(field, "expected true or false" + Got(*v));
  value = v->get<bool>();
}

void JsonReader::Read(const char* field, int& value) const {
  const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::Int);
  if (!v) return;
  // Can write straight into `value`, because JsonToInt leaves it alone on failure.
  if (!JsonToInt(*v, value)) Fail(field, "expected an integer" + Got(*v));
}

void JsonReader::Read(const char* field, float& value) const {
  const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::Float);
  if (!v) return;
  if (!v->is_number()) Fail(field, "expected a number" + Got(*v));
  // Tested apart from the type, so a number too large for a float is called out of range and not a
  // wrong type.
  if (!JsonIsFloat(*v)) Fail(field, "the number " + v->dump() + " is out of range");
  value = v->get<float>();
}

// Takes numbers beyond a float's range as well; the probe sees the same Float shape for both
// widths.
void JsonReader::Read(const char* field, double& value) const {
  const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::Float);
  if (!v) return;
  if (!v->is_number()) Fail(field, "expected a number" + Got(*v));
  value = v->get<double>();
}

void JsonReader::Read(const char* field, std::string& value) const {
  const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::Text);
  if (!v) return;
  if (!v->is_string()) Fail(field, "expected a string" + Got(*v));
  value = v->get<std::string>();
}

void JsonReader::Read(const char* field, Vector2& value) const {
  const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::Vector2);
  if (!v) return;
  if (!JsonIsFloatList(*v, 2, 2)) Fail(field, "expected [x, y]");
  value = Vector2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

void JsonReader::Read(const char* field, Vector3& value) const {
  const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::Vector3);
  if (!v) return;
  if (!JsonIsFloatList(*v, 2, 3)) Fail(field, "expected [x, y] or [x, y, z]");
  // Two numbers are enough: [4, 5] becomes (4, 5, 0).
  value = Vector3{(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : 0.0f};
}

void JsonReader::Read(const char* field, Color& value) const {
  const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::Color);
  if (!v) return;
  if (v->is_string()) {
    if (!ParseHexColor(v->get<std::string>(), value)) Fail(field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return;
  }
  if (!JsonIsFloatList(*v, 3, 4)) Fail(field, "expected [r, g, b], [r, g, b, a] or \"#rrggbb\"");
  // Without a fourth number alpha is 1, so [1, 0, 0] becomes (1, 0, 0, 1).
  value = Color{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
}

void JsonReader::Read(const char* field, std::vector<float>& value) const {
  const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::FloatList);
  if (!v) return;
  // No upper limit on the length, and an empty list is valid and empties `value`. The whole list
  // is checked before the old content is cleared.
  if (!JsonIsFloatList(*v, 0, std::numeric_limits<std::size_t>::max())) Fail(field, "expected a list of numbers");
  value.clear();
  for (const auto& item : *v) value.push_back(item.get<float>());
}

void JsonReader::Read(const char* field, std::vector<int>& value) const {
  const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::IntList);
  if (!v) return;
  if (!v->is_array()) Fail(field, "expected a list of integers" + Got(*v));
  // Filled aside and moved over at the end, so a bad item leaves the caller's list as it was.
  std::vector<int> result(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    if (!JsonToInt((*v)[i], result[i])) Fail(field, "item " + std::to_string(i) + ": expected an integer" + Got((*v)[i]));
  }
  value = std::move(result);
}

void JsonReader::Read(const char* field, std::vector<std::string>& value) const {
  const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::TextList);
  if (!v) return;
  if (!v->is_array()) Fail(field, "expected a list of strings" + Got(*v));
  std::vector<std::string> result;
  result.reserve(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_string()) Fail(field, "item " + std::to_string(i) + ": expected a string" + Got((*v)[i]));
    result.push_back((*v)[i].get<std::string>());
  }
  value = std::move(result);
}

void JsonReader::ReadInRange(const char* field, double& value, double low, double high) const {
  // The range is reported even if the record lacks the field, so an editing tool still learns the
  // limits.
  if (JsonFieldProbe* probe = JsonFieldProbe::Live()) probe->NoteRange(_location, field, low, high);
  const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::Float);
  if (!v) return;
  if (!v->is_number()) Fail(field, "expected a number" + Got(*v));
  const double number = v->get<double>();
  // Both bounds are allowed. The test is negated so that NaN, for which both comparisons are
  // false, is refused too.
  if (!(number >= low && number <= high)) Fail(field, Range(low, high));
  value = number;
}

void JsonReader::ReadInRange(const char* field, float& value, double low, double high) const {
  // Starts from the current value, so an absent field brings the same float back unchanged.
  double wide = value;
  ReadInRange(field, wide, low, high);
  if (JsonFieldProbe* probe = JsonFieldProbe::Live()) probe->Note(_location, field, JsonFieldProbe::Shape::Float);
  value = static_cast<float>(wide);
}

void JsonReader::ReadInRange(const char* field, int& value, long long low, long long high) const {
  if (JsonFieldProbe* probe = JsonFieldProbe::Live()) {
    probe->NoteRange(_location, field, static_cast<double>(low), static_cast<double>(high));
  }
  const nlohmann::json* v = Field(field, JsonFieldProbe::Shape::Int);
  if (!v) return;
  int number = 0;
  // Read into a local first, so a number that is an integer but out of range does not reach
  // `value`.
  if (!JsonToInt(*v, number)) Fail(field, "expected an integer" + Got(*v));
  if (number < low || number > high) Fail(field, Range(static_cast<double>(low), static_cast<double>(high)));
  value = number;
}

JsonReader JsonReader::Sub(const char* field) const {
  const nlohmann::json* v = Field(field);
  // A missing object reads as an empty one: the fields below keep their defaults, and a Require on
  // it still names the full path.
  if (!v) return Child(EmptyRecord(), field);
  if (!v->is_object()) Fail(field, "expected an object" + Got(*v));
  return Child(*v, field);
}

// Demands presence but not a type, so the result may be a list or a plain value; callers check
// with ExpectObject or ExpectArray.
JsonReader JsonReader::Require(const char* field) const {
  const nlohmann::json* v = Field(field);
  if (!v) Fail(field, "is required");
  return Child(*v, field);
}

void JsonReader::ExpectObject() const {
  if (!_record->is_object()) FailHere("expected an object" + Got(*_record));
}

void JsonReader::ExpectArray() const {
  if (!_record->is_array()) FailHere("expected a list" + Got(*_record));
}

// Goes around Field, so list items are not reported to a probe as fields.
JsonReader JsonReader::At(std::size_t index) const {
  ExpectArray();
  if (index >= _record->size()) FailHere("has no item " + std::to_string(index));
  return Child((*_record)[index], "[" + std::to_string(index) + "]");
}

// Looks up a key known only at run time. Unlike Field it fails on a record that is not an object,
// and it does not report to a probe.
JsonReader JsonReader::Member(const std::string& key) const {
  ExpectObject();
  auto it = _record->find(key);
  if (it == _record->end()) Fail(Printable(key), "is required");
  return Child(*it, Printable(key));
}

std::string JsonReader::Printable(const std::string& key) {
  constexpr std::size_t kLongest = 64;
  const bool plain = !key.empty() && key.size() <= kLongest && std::all_of(key.begin(), key.end(), [](char c) {
    // Refuses spaces, control characters, quotes, and dots, which would look like path separators.
    // Bytes of non-ASCII characters fail one of the first two tests whether char is signed or not.
    return c > ' ' && c < 0x7f && c != '"' && c != '.';
  });
  if (plain) return key;
  // Cutting at 64 bytes may split a UTF-8 character, and dump throws on invalid UTF-8 by default;
  // the replace handler puts a substitute character there instead.
  std::string quoted = nlohmann::json(key.size() > kLongest ? key.substr(0, kLongest) : key)
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Goes in before the closing quote, so a cut key ends in ..." with the quote last.
  if (key.size() > kLongest) quoted.insert(quoted.size() - 1, "...");
  return quoted;
}

void JsonReader::RequireKnownFields(std::initializer_list<const char*> known) const {
  // Other kinds of value have no fields to check and pass without an error.
  if (!_record->is_object()) return;
  for (auto it = _record->begin(); it != _record->end(); ++it) {
    bool listed = false;
    for (const char* name : known) listed = listed || it.key() == name;
    // Stops at the first unlisted field, so one error is raised even if several are unknown.
    if (!listed) Fail(Printable(it.key()), "unknown field");
  }
}

}  // namespace engine
