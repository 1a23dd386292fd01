#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Utf8.h"

namespace engine {

// A quick reader of well-formed JSON that raises the same events as the JSON library's parser (its SAX
// interface) on the same text: objects, arrays, keys, strings (escapes and UTF-8 checked as the library
// checks them), true, false, null, and numbers of the same kinds (a whole number without a sign is
// unsigned, with one signed, one too large for 64 bits or with a fraction or exponent a double).
// It leaves everything else to the library: Scan stops and returns false at anything it does not take
// (a syntax error, a number that overflows or underflows a double, a byte-order mark) or when the
// handler refuses an event, and the caller parses the text again with the library, whose errors name
// the line, column and reason. Well-formed data files, which are nearly all of what is read, never pay
// the library's byte-at-a-time lexer.
template <class Sax>
class JsonScanner {
 public:
  // True when `text` held exactly one JSON value (with whitespace around it) and `sax` took every event.
  static bool Scan(std::string_view text, Sax& sax) {
    JsonScanner scanner(text, sax);
    scanner.SkipSpace();
    if (!scanner.Value()) return false;
    scanner.SkipSpace();
    return scanner._at == scanner._end;
  }

 private:
  using String = typename Sax::string_t;

  JsonScanner(std::string_view text, Sax& sax) : _at(text.data()), _end(text.data() + text.size()), _sax(sax) {}

  void SkipSpace() {
    while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
  }

  bool Value() {
    if (_at == _end) return false;
    switch (*_at) {
      case '{':
        return Object();
      case '[':
        return Array();
      case '"':
        return ReadString() && _sax.string(_text);
      case 't':
        return Word("true") && _sax.boolean(true);
      case 'f':
        return Word("false") && _sax.boolean(false);
      case 'n':
        return Word("null") && _sax.null();
      default:
        return Number();
    }
  }

  bool Word(std::string_view word) {
    if (static_cast<std::size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word) return false;
    _at += word.size();
    return true;
  }

  bool Object() {
    ++_at;
    if (!_sax.start_object(static_cast<std::size_t>(-1))) return false;
    SkipSpace();
    if (_at != _end && *_at == '}') {
      ++_at;
      return _sax.end_object();
    }
    for (;;) {
      if (_at == _end || *_at != '"' || !ReadString() || !_sax.key(_text)) return false;
      SkipSpace();
      if (_at == _end || *_at != ':') return false;
      ++_at;
      SkipSpace();
      if (!Value()) return false;
      SkipSpace();
      if (_at == _end) return false;
      if (*_at == '}') {
        ++_at;
        return _sax.end_object();
      }
      if (*_at++ != ',') return false;
      SkipSpace();
    }
  }

  bool Array() {
    ++_at;
    if (!_sax.start_array(static_cast<std::size_t>(-1))) return false;
    SkipSpace();
    if (_at != _end && *_at == ']') {
      ++_at;
      return _sax.end_array();
    }
    for (;;) {
      if (!Value()) return false;
      SkipSpace();
      if (_at == _end) return false;
      if (*_at == ']') {
        ++_at;
        return _sax.end_array();
      }
      if (*_at++ != ',') return false;
      SkipSpace();
    }
  }


  // The string at _at (its opening quote) into _text.
  bool ReadString() {
    ++_at;
    _text.clear();
    for (;;) {
      const char* run = _at;
      while (_at != _end && *_at != '"' && *_at != '\\' && static_cast<unsigned char>(*_at) >= 0x20 &&
             static_cast<unsigned char>(*_at) < 0x80) {
        ++_at;
      }
      _text.append(run, static_cast<std::size_t>(_at - run));
      if (_at == _end) return false;
      const auto c = static_cast<unsigned char>(*_at);
      if (c == '"') {
        ++_at;
        return true;
      }
      if (c == '\\') {
        if (!Escape()) return false;
      } else if (c < 0x20) {
        return false;
      } else if (!Multibyte()) {
        return false;
      }
    }
  }

  // One well-formed UTF-8 sequence of two to four bytes, copied as it is.
  bool Multibyte() {
    const std::string_view rest(_at, static_cast<std::size_t>(_end - _at));
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (!engine::Utf8::Next(rest, length, codePoint)) return false;
    _text.append(_at, length);
    _at += length;
    return true;
  }

  bool Hex4(std::uint32_t& value) {
    if (_end - _at < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *_at++;
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return false;
      }
    }
    return true;
  }

  bool Escape() {
    ++_at;
    if (_at == _end) return false;
    const char c = *_at++;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        _text.push_back(c);
        return true;
      case 'b':
        _text.push_back('\b');
        return true;
      case 'f':
        _text.push_back('\f');
        return true;
      case 'n':
        _text.push_back('\n');
        return true;
      case 'r':
        _text.push_back('\r');
        return true;
      case 't':
        _text.push_back('\t');
        return true;
      case 'u':
        return CodePoint();
      default:
        return false;
    }
  }

  // \uXXXX, a surrogate pair written as two of them, as UTF-8.
  bool CodePoint() {
    std::uint32_t code = 0;
    if (!Hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      std::uint32_t second = 0;
      if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') return false;
      _at += 2;
      if (!Hex4(second) || second < 0xDC00 || second > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
    }
    return engine::Utf8::Append(code, _text);
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool Number() {
    const char* start = _at;
    const char* p = _at;
    const bool negative = p != _end && *p == '-';
    if (negative) ++p;
    if (p == _end || !Digit(*p)) return false;
    if (*p == '0') {
      ++p;
    } else {
      while (p != _end && Digit(*p)) ++p;
    }
    bool whole = true;
    if (p != _end && *p == '.') {
      whole = false;
      ++p;
      if (p == _end || !Digit(*p)) return false;
      while (p != _end && Digit(*p)) ++p;
    }
    if (p != _end && (*p == 'e' || *p == 'E')) {
      whole = false;
      ++p;
      if (p != _end && (*p == '+' || *p == '-')) ++p;
      if (p == _end || !Digit(*p)) return false;
      while (p != _end && Digit(*p)) ++p;
    }
    _at = p;
    if (whole) {
      if (negative) {
        std::int64_t value = 0;
        if (std::from_chars(start, p, value).ec == std::errc()) return _sax.number_integer(value);
      } else {
        std::uint64_t value = 0;
        if (std::from_chars(start, p, value).ec == std::errc()) return _sax.number_unsigned(value);
      }
      // Too large for 64 bits: a double, as the library makes it.
    }
    double value = 0;
    const auto read = std::from_chars(start, p, value);
    if (read.ec != std::errc() || read.ptr != p || !std::isfinite(value)) return false;
    return _sax.number_float(value, _noToken);
  }

  const char* _at;
  const char* _end;
  Sax& _sax;
  String _text;
  const String _noToken;
};

}  // namespace engine
