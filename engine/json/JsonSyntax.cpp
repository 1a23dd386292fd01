#include "engine/json/JsonSyntax.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/json/JsonScanner.h"

namespace engine {

namespace {

// `offset` is the byte the problem was found at (from 0).
std::string Position(std::size_t offset, const std::string& text) {
  offset = std::min(offset, text.size());
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's texts read "[json.exception.parse_error.101] parse error at line 1, column 2: reason" and
// "[json.exception.out_of_range.406] number overflow parsing '1e400'": keep the reason only, the position
// is ours.
std::string Reason(std::string what) {
  if (what.starts_with("[json.exception.")) {
    if (std::size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
  }
  if (what.starts_with("parse error")) {
    if (std::size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
  }
  return what;
}

// Where the nesting first goes past `limit`: the text parsed cleanly up to there, so counting brackets
// outside strings is exact.
std::size_t OffsetPastDepth(const std::string& text, std::size_t limit) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return text.size();
}

// Builds the tree from the parser's events like the library's own builder, but with a bound on the
// nesting and with the position of any failure kept, whatever kind of failure it is.
template <class Json>
class BoundedBuilder {
 public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  explicit BoundedBuilder(Json& root) : _root(root) {}

  bool null() { return Put(nullptr) != nullptr; }
  bool boolean(bool value) { return Put(value) != nullptr; }
  bool number_integer(number_integer_t value) { return Put(value) != nullptr; }
  bool number_unsigned(number_unsigned_t value) { return Put(value) != nullptr; }
  bool number_float(number_float_t value, const string_t&) { return Put(value) != nullptr; }
  bool string(string_t& value) { return Put(std::move(value)) != nullptr; }
  bool binary(binary_t& value) { return Put(Json::binary(std::move(value))) != nullptr; }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool key(string_t& name) {
    _slot = &(*_open.back())[name];
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& error) {
    _failedAt = position;
    _reason = Reason(error.what());
    _syntax = dynamic_cast<const nlohmann::json::parse_error*>(&error) != nullptr;
    return false;
  }

  bool TooDeep() const { return _tooDeep; }
  bool Syntax() const { return _syntax; }
  std::size_t FailedAt() const { return _failedAt; }
  const std::string& Problem() const { return _reason; }

 private:
  template <class V>
  Json* Put(V&& value) {
    if (_open.empty()) {
      _root = Json(std::forward<V>(value));
      return &_root;
    }
    Json& top = *_open.back();
    if (top.is_array()) {
      return &top.emplace_back(std::forward<V>(value));
    }
    *_slot = Json(std::forward<V>(value));
    return _slot;
  }

  bool Open(Json container) {
    if (_open.size() >= kMaxJsonDepth) {
      _tooDeep = true;
      return false;
    }
    // Only the innermost open container ever grows, so the pointers to the outer ones stay valid.
    _open.push_back(Put(std::move(container)));
    return true;
  }

  bool Close() {
    _open.pop_back();
    return true;
  }

  Json& _root;
  std::vector<Json*> _open;
  Json* _slot = nullptr;
  bool _tooDeep = false;
  bool _syntax = false;
  std::size_t _failedAt = 0;
  std::string _reason;
};

template <class Json>
Json Parse(const std::string& text) {
  {
    Json root;
    BoundedBuilder<Json> builder(root);
    if (JsonScanner<BoundedBuilder<Json>>::Scan(text, builder)) return root;
  }
  // Not well-formed, or beyond what the quick reader takes: the library reads it again and names the
  // problem.
  Json root;
  BoundedBuilder<Json> builder(root);
  if (Json::sax_parse(text, &builder)) return root;
  if (builder.TooDeep()) {
    throw JsonError("JSON nested too deeply at " + Position(OffsetPastDepth(text, kMaxJsonDepth), text) +
                    ": more than " + std::to_string(kMaxJsonDepth) + " levels of arrays and objects");
  }
  // The parser reports the byte after the one that stopped it.
  const std::size_t at = builder.FailedAt() > 0 ? builder.FailedAt() - 1 : 0;
  throw JsonError(std::string(builder.Syntax() ? "JSON syntax error" : "bad JSON value") + " at " + Position(at, text) +
                  ": " + builder.Problem());
}

}  // namespace

nlohmann::json ParseJson(const std::string& text) { return Parse<nlohmann::json>(text); }

nlohmann::ordered_json ParseOrderedJson(const std::string& text) { return Parse<nlohmann::ordered_json>(text); }

}  // namespace engine
