/*
 * Finds a line number by walking a field path through raw JSON text without building a document.
 * Steps cuts the path into keys and indexes, and a Scanner moves its cursor to the value of each
 * step in turn, skipping the siblings in between. The start of the last value found is then turned
 * into a line by counting newlines. The scan is lenient: it checks just enough syntax to find its
 * way.
 */
#include "engine/json/JsonLine.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Step = std::variant<std::string, std::size_t>;

// "a.b[2] (T).c" → a, b, 2, c.
std::vector<Step> Steps(std::string_view path) {
  std::vector<Step> steps;
  std::string key;
  auto flush = [&] {
    // Empty keys are dropped, so the dot after the bracket in "b[2].c" adds no step of its own.
    if (!key.empty()) steps.emplace_back(std::move(key));
    // A moved-from string has an unspecified value, so it is emptied explicitly before the next
    // key.
    key.clear();
  };
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (c == '.') {
      flush();
    } else if (c == '[') {
      flush();
      std::size_t index = 0;
      std::size_t j = i + 1;
      for (; j < path.size() && path[j] >= '0' && path[j] <= '9'; ++j) index = index * 10 + (path[j] - '0');
      // Needs at least one digit and a closing bracket. Otherwise, as in "[]" or "[x]", the
      // bracket becomes ordinary text of the next key.
      if (j < path.size() && path[j] == ']' && j > i + 1) {
        steps.emplace_back(index);
        i = j;
      } else {
        key += c;
      }
    } else if (c == ' ' && i + 1 < path.size() && path[i + 1] == '(') {
      std::size_t close = path.find(')', i);
      // An unclosed note ends the path here; the flush after the loop still keeps the key read so
      // far.
      if (close == std::string_view::npos) break;
      flush();
      i = close;
    } else {
      key += c;
    }
  }
  flush();
  return steps;
}

// A cursor over the text. A method that returns false may leave the cursor partway through, so
// callers stop there instead of trying something else from the same place.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : _text(text) {}

  std::size_t Pos() const { return _pos; }
  void Seek(std::size_t pos) { _pos = pos; }

  void SkipSpace() {
    while (_pos < _text.size() && (_text[_pos] == ' ' || _text[_pos] == '\t' || _text[_pos] == '\n' || _text[_pos] == '\r')) {
      ++_pos;
    }
  }
  bool At(char c) const { return _pos < _text.size() && _text[_pos] == c; }
  bool Take(char c) {
    SkipSpace();
    if (!At(c)) return false;
    ++_pos;
    return true;
  }

  // A string token, decoded; false when there is none here.
  bool String(std::string& out) {
    SkipSpace();
    if (!At('"')) return false;
    // The opening quote stays in the token, because the JSON parser below needs the whole literal.
    const std::size_t start = _pos++;
    bool escaped = false;
    while (_pos < _text.size() && _text[_pos] != '"') {
      if (_text[_pos] == '\\') {
        escaped = true;
        // Steps over the backslash here and the character after it below, so an escaped quote does
        // not end the string.
        ++_pos;
      }
      ++_pos;
    }
    // A backslash as the very last character pushes the cursor one past the end, so this must be
    // >= and not ==.
    if (_pos >= _text.size()) return false;
    ++_pos;
    std::string_view token = _text.substr(start, _pos - start);
    if (!escaped) {
      out.assign(token.substr(1, token.size() - 2));
      return true;
    }
    try {
      out = nlohmann::json::parse(token).get<std::string>();
    } catch (const nlohmann::json::exception&) {
      return false;
    }
    return true;
  }

  // Steps over one value of any kind; false on text that is not one.
  bool SkipValue() {
    SkipSpace();
    if (_pos >= _text.size()) return false;
    if (At('"')) {
      std::string ignored;
      return String(ignored);
    }
    if (At('{') || At('[')) {
      // Braces and brackets share one counter. For {"a":[1]} it goes 1, 2, 1, 0 and the value ends
      // at the 0. Strings are stepped over whole, so brackets inside them do not count.
      std::size_t depth = 0;
      while (_pos < _text.size()) {
        const char c = _text[_pos];
        if (c == '"') {
          std::string ignored;
          if (!String(ignored)) return false;
          continue;
        }
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') {
          if (--depth == 0) {
            ++_pos;
            return true;
          }
        }
        ++_pos;
      }
      return false;
    }
    // A number, true, false or null runs up to the next delimiter; an empty run means there was no
    // value here.
    const std::size_t start = _pos;
    while (_pos < _text.size() && std::string_view(",}] \t\r\n").find(_text[_pos]) == std::string_view::npos) ++_pos;
    return _pos > start;
  }

  // Moves to the value of `key` in the object that starts here.
  bool Member(const std::string& key) {
    if (!Take('{')) return false;
    if (Take('}')) return false;
    std::string name;
    while (String(name)) {
      if (!Take(':')) return false;
      SkipSpace();
      // The first member with a matching name wins, and the cursor is left on its value.
      if (name == key) return true;
      if (!SkipValue() || !Take(',')) return false;
    }
    return false;
  }

  // Moves to element `index` of the array that starts here.
  bool Element(std::size_t index) {
    if (!Take('[')) return false;
    SkipSpace();
    // For index 2 of [5, 6, 7] this passes "5," and "6,", leaving the cursor at 7. A list that is
    // too short fails on the missing comma.
    for (std::size_t i = 0; i < index; ++i) {
      if (!SkipValue() || !Take(',')) return false;
    }
    SkipSpace();
    // Index 0 of an empty list skips nothing above, so the closing bracket is what shows there is
    // no element.
    return !At(']');
  }

 private:
  std::string_view _text;
  std::size_t _pos = 0;
};

int LineAt(std::string_view text, std::size_t pos) {
  pos = std::min(pos, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

}  // namespace

int JsonLineOf(std::string_view text, std::string_view path) {
  Scanner scanner(text);
  scanner.SkipSpace();
  if (scanner.Pos() >= text.size()) return 0;
  // Kept apart from the cursor, which a failed search leaves somewhere among the siblings. It
  // moves only when a step succeeds.
  std::size_t reached = scanner.Pos();
  for (const Step& step : Steps(path)) {
    const bool found = std::holds_alternative<std::string>(step) ? scanner.Member(std::get<std::string>(step))
                                                                 : scanner.Element(std::get<std::size_t>(step));
    if (!found) break;
    scanner.SkipSpace();
    reached = scanner.Pos();
  }
  return LineAt(text, reached);
}

}  // namespace engine
