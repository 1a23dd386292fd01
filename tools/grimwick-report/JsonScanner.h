/*
 * Walks the text once by recursive descent: Scan() calls Value(), which chooses by the first byte
 * and comes back to itself through Object() and Array(). They share the cursor _at, which stands
 * on the next byte to read. Names and strings are unescaped into one buffer lent by the caller and
 * cleared for each, so a handler must take what it needs before it returns. A false from the
 * handler or from Fail() unwinds the whole scan. Nothing resets _at or _error, so a scanner serves
 * one Scan().
 */
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "tools/grimwick-report/PrintableText.h"

namespace GrimwickTools {

// A strict JSON reader for one line that hands what it reads to a handler as it goes (start_object,
// key, string, number_integer, number_unsigned, number_float, boolean, null, end_object, start_array,
// end_array; each returns false to stop), without building a tree and without keeping the line: the
// report reads a million of them. Text must be UTF-8 and escapes must be whole (no lone surrogate);
// numbers too large for 64 bits arrive as fractions. Nesting is bounded, so no line can exhaust the
// stack. A handler keeps its own reason when it stops; Error() says what was wrong with the text.
template <class Handler>
class JsonScanner {
 public:
  // Counts objects and lists open at once: 256 lists inside each other pass, the 257th fails
  // before its start reaches the handler.
  static constexpr int kMaxDepth = 256;

  // All three are held by view or reference and must outlive the scanner. A buffer kept by the
  // caller across lines keeps its capacity too.
  JsonScanner(std::string_view text, Handler& handler, std::string& buffer)
      : _text(text), _handler(handler), _buffer(buffer) {}

  // True when the whole text is one value and the handler took all of it.
  bool Scan() {
    if (!Value(0)) return false;
    SkipSpace();
    // "1 2" fails here at column 3, after the handler has already been given the 1. Events
    // received before a false Scan() therefore belong to a line that did not hold.
    if (_at < _text.size()) return Fail("text after the value");
    return true;
  }

  // Still empty after a false Scan() when it was the handler that stopped.
  const std::string& Error() const { return _error; }

 private:
  // The column counts bytes from 1, not characters. It is taken from _at, so callers leave the
  // cursor on the offending byte first.
  bool Fail(const char* what) {
    _error = "syntax error at column " + std::to_string(_at + 1) + ": " + what;
    return false;
  }

  void SkipSpace() {
    while (_at < _text.size()) {
      const char c = _text[_at];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++_at;
    }
  }

  // substr() clips at the end of the text, so a cut "tru" compares unequal instead of being read
  // past its end. What follows the word is left to the caller: in "truex" the x is refused there.
  bool Literal(std::string_view word) {
    if (_text.substr(_at, word.size()) != word) return Fail("not a value");
    _at += word.size();
    return true;
  }

  // `depth` is the number of objects and lists already open around this value.
  bool Value(int depth) {
    SkipSpace();
    if (_at == _text.size()) return Fail("the line ends where a value should be");
    switch (_text[_at]) {
      case '{': return Object(depth + 1);
      case '[': return Array(depth + 1);
      case '"':
        if (!String()) return false;
        return _handler.string(_buffer);
      case 't': return Literal("true") && _handler.boolean(true);
      case 'f': return Literal("false") && _handler.boolean(false);
      case 'n': return Literal("null") && _handler.null();
      default: return Number();
    }
  }

  bool Object(int depth) {
    if (depth > kMaxDepth) return Fail("nested too deep");
    ++_at;
    if (!_handler.start_object()) return false;
    SkipSpace();
    if (_at < _text.size() && _text[_at] == '}') {
      ++_at;
      return _handler.end_object();
    }
    while (true) {
      SkipSpace();
      if (_at == _text.size() || _text[_at] != '"') return Fail("a name in quotes should be here");
      // The name must be handed over before Value() runs, since a string value overwrites the same
      // buffer. Repeated names are passed on as they come.
      if (!String() || !_handler.key(_buffer)) return false;
      SkipSpace();
      if (_at == _text.size() || _text[_at] != ':') return Fail("':' should follow a name");
      ++_at;
      if (!Value(depth)) return false;
      SkipSpace();
      if (_at == _text.size()) return Fail("the line ends inside an object");
      if (_text[_at] == ',') {
        ++_at;
        // The loop now insists on another name, so a trailing comma as in {"a":1,} is an error.
        continue;
      }
      if (_text[_at] != '}') return Fail("',' or '}' should be here");
      ++_at;
      return _handler.end_object();
    }
  }

  bool Array(int depth) {
    if (depth > kMaxDepth) return Fail("nested too deep");
    ++_at;
    if (!_handler.start_array()) return false;
    SkipSpace();
    if (_at < _text.size() && _text[_at] == ']') {
      ++_at;
      return _handler.end_array();
    }
    while (true) {
      // After a comma a value is required: in "[1,]" the ']' falls through to Number(), which
      // reports "not a value".
      if (!Value(depth)) return false;
      SkipSpace();
      if (_at == _text.size()) return Fail("the line ends inside a list");
      if (_text[_at] == ',') {
        ++_at;
        continue;
      }
      if (_text[_at] != ']') return Fail("',' or ']' should be here");
      ++_at;
      return _handler.end_array();
    }
  }

  // Four hex digits after "\u".
  bool Hex4(std::uint32_t& code) {
    // _at is never beyond the size, so the subtraction cannot wrap.
    if (_text.size() - _at < 4) return Fail("\\u needs four hex digits");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = _text[_at++];
      code <<= 4;
      if (c >= '0' && c <= '9') {
        code |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        code |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        code |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        // Steps back so that the column names the bad digit, not the byte after it.
        --_at;
        return Fail("\\u needs four hex digits");
      }
    }
    return true;
  }

  // Expects a code point up to 0x10FFFF that is not a surrogate, which Escape() has made sure of.
  // For example 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
  void AppendUtf8(std::uint32_t code) {
    if (code < 0x80) {
      _buffer += static_cast<char>(code);
    } else if (code < 0x800) {
      _buffer += static_cast<char>(0xC0 | (code >> 6));
      _buffer += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      _buffer += static_cast<char>(0xE0 | (code >> 12));
      _buffer += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      _buffer += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      _buffer += static_cast<char>(0xF0 | (code >> 18));
      _buffer += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      _buffer += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      _buffer += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // Entered with _at just past the backslash; appends the one character that the escape stands
  // for.
  bool Escape() {
    if (_at == _text.size()) return Fail("the line ends inside text");
    const char c = _text[_at++];
    switch (c) {
      case '"': _buffer += '"'; return true;
      case '\\': _buffer += '\\'; return true;
      case '/': _buffer += '/'; return true;
      case 'b': _buffer += '\b'; return true;
      case 'f': _buffer += '\f'; return true;
      case 'n': _buffer += '\n'; return true;
      case 'r': _buffer += '\r'; return true;
      case 't': _buffer += '\t'; return true;
      case 'u': break;
      default: --_at; return Fail("not an escape");
    }
    std::uint32_t code = 0;
    if (!Hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a \\u escape of half a character");
    if (code >= 0xD800 && code <= 0xDBFF) {
      std::uint32_t low = 0;
      if (_text.substr(_at, 2) != "\\u") return Fail("a \\u escape of half a character");
      _at += 2;
      if (!Hex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail("a \\u escape of half a character");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(code);
    return true;
  }

  // The text in quotes at _at, unescaped into _buffer.
  bool String() {
    _buffer.clear();
    ++_at;
    while (true) {
      const std::size_t start = _at;
      // Plain ASCII is skipped over here and appended as one run. The loop stops at whatever needs
      // a decision: a quote, a backslash, a control character or a byte of a longer character.
      while (_at < _text.size()) {
        const unsigned char c = static_cast<unsigned char>(_text[_at]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++_at;
      }
      _buffer.append(_text.data() + start, _at - start);
      if (_at == _text.size()) return Fail("the line ends inside text");
      const unsigned char c = static_cast<unsigned char>(_text[_at]);
      if (c == '"') {
        ++_at;
        return true;
      }
      if (c == '\\') {
        ++_at;
        if (!Escape()) return false;
      } else if (c < 0x20) {
        return Fail("a control character in text (it must be escaped)");
      } else {
        // The bytes are checked as one whole character before they are copied, so the handler is
        // not given malformed UTF-8.
        const std::size_t length = Utf8Length(_text.substr(_at));
        if (length == 0) return Fail("text that is not UTF-8");
        _buffer.append(_text.data() + _at, length);
        _at += length;
      }
    }
  }

  // Moves past a run of digits, which may be empty; false means there was none.
  bool Digits() {
    const std::size_t start = _at;
    while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9') ++_at;
    return _at > start;
  }

  // Checks the JSON grammar by hand first, because from_chars() would accept forms that JSON
  // forbids, then converts the exact span.
  bool Number() {
    const std::size_t start = _at;
    if (_text[_at] == '-') ++_at;
    if (_at == _text.size() || _text[_at] < '0' || _text[_at] > '9') return Fail("not a value");
    // A leading zero stands alone. In "01" the number ends after the 0, and the 1 is refused by
    // whoever reads on.
    if (_text[_at] == '0') {
      ++_at;
    } else {
      Digits();
    }
    // Judged by spelling, not by value: 1.0 and 1e3 go to number_float.
    bool whole = true;
    if (_at < _text.size() && _text[_at] == '.') {
      ++_at;
      if (!Digits()) return Fail("a number needs digits after '.'");
      whole = false;
    }
    if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
      ++_at;
      if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-')) ++_at;
      if (!Digits()) return Fail("a number needs digits in its exponent");
      whole = false;
    }
    const char* first = _text.data() + start;
    const char* last = _text.data() + _at;
    if (whole) {
      std::int64_t integer = 0;
      // Out of range falls through to the next wider type: 9223372036854775808 arrives as
      // unsigned, 18446744073709551616 and -9223372036854775809 as doubles.
      if (std::from_chars(first, last, integer).ec == std::errc()) return _handler.number_integer(integer);
      std::uint64_t unsignedInteger = 0;
      if (*first != '-' && std::from_chars(first, last, unsignedInteger).ec == std::errc()) {
        return _handler.number_unsigned(unsignedInteger);
      }
    }
    double real = 0;
    // 1e999 ends here, since no finite double is that large.
    if (std::from_chars(first, last, real).ec != std::errc()) return Fail("a number beyond what a double holds");
    return _handler.number_float(real);
  }

  std::string_view _text;
  Handler& _handler;
  std::string& _buffer;
  std::size_t _at = 0;
  std::string _error;
};

}  // namespace GrimwickTools
