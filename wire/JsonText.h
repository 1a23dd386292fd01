#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wire {

// The JSON of the two hottest records (an asynchronous call's envelope, the connection probe), written
// and read without building a document: each cycle of an ad crosses the bridge a handful of times, and
// a document costs a score of allocations a crossing. The text is exactly the serialiser's (same
// escapes, same order), so nothing that crosses the bridge changes. Anything outside the plain shape
// (invalid UTF-8, \u escapes, other value kinds, repeated keys) is left to the full serialiser and
// parser, which give their usual errors.
namespace json_text {

// The length of the well-formed UTF-8 sequence starting at `i`, or 0 (overlong forms, surrogates and
// values past U+10FFFF are not well-formed, as for the parser).
inline std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

// Appends `text` as a quoted JSON string, escaped as the serialiser escapes (short escapes where JSON
// has them, \u00xx for the other control characters, everything else as is). False if `text` is not
// UTF-8; `out` is then partly written.
inline bool AppendString(std::string& out, std::string_view text) {
  out.push_back('"');
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text, i);
      if (length == 0) return false;
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        if (c < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
          out.append(escape, sizeof escape);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
    ++i;
  }
  out.push_back('"');
  return true;
}

// Reads a JSON object whose values are all strings, handing each key and its unescaped value to
// `field(key, value)` (which returns false to give up). The value's view lives until the next field.
// False for anything else, with nothing said: the caller then asks the full parser, which says why.
class StringObjectScanner {
 public:
  explicit StringObjectScanner(std::string_view text) : _text(text) {}

  template <class F>
  bool Scan(F&& field) {
    SkipSpace();
    if (!Take('{')) return false;
    SkipSpace();
    if (Take('}')) return AtEnd();
    while (true) {
      std::string_view key;
      if (!ReadString(KeyBuffer(), key)) return false;
      SkipSpace();
      if (!Take(':')) return false;
      SkipSpace();
      std::string_view value;
      if (!ReadString(ValueBuffer(), value)) return false;
      if (!field(key, value)) return false;
      SkipSpace();
      if (Take('}')) return AtEnd();
      if (!Take(',')) return false;
      SkipSpace();
    }
  }

 private:
  void SkipSpace() {
    while (_at < _text.size() &&
           (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r')) {
      ++_at;
    }
  }
  bool Take(char c) {
    if (_at >= _text.size() || _text[_at] != c) return false;
    ++_at;
    return true;
  }
  bool AtEnd() {
    SkipSpace();
    return _at == _text.size();
  }
  // A view into the text when the string has no escapes, else into `buffer`.
  bool ReadString(std::string& buffer, std::string_view& out) {
    if (!Take('"')) return false;
    const std::size_t start = _at;
    bool escaped = false;
    buffer.clear();
    while (true) {
      if (_at >= _text.size()) return false;
      const auto c = static_cast<std::uint8_t>(_text[_at]);
      if (c == '"') break;
      if (c < 0x20) return false;
      if (c >= 0x80) {
        const std::size_t length = Utf8SequenceLength(_text, _at);
        if (length == 0) return false;
        if (escaped) buffer.append(_text.substr(_at, length));
        _at += length;
        continue;
      }
      if (c != '\\') {
        if (escaped) buffer.push_back(static_cast<char>(c));
        ++_at;
        continue;
      }
      if (!escaped) buffer.assign(_text.substr(start, _at - start));
      escaped = true;
      if (_at + 1 >= _text.size()) return false;
      const char e = _text[_at + 1];
      switch (e) {
        case '"': buffer.push_back('"'); break;
        case '\\': buffer.push_back('\\'); break;
        case '/': buffer.push_back('/'); break;
        case 'b': buffer.push_back('\b'); break;
        case 'f': buffer.push_back('\f'); break;
        case 'n': buffer.push_back('\n'); break;
        case 'r': buffer.push_back('\r'); break;
        case 't': buffer.push_back('\t'); break;
        default: return false;  // \u and anything unknown: the full parser's business
      }
      _at += 2;
    }
    out = escaped ? std::string_view(buffer) : _text.substr(start, _at - start);
    ++_at;
    return true;
  }

  // Unescaped strings go to buffers kept by the thread, so a scan allocates nothing once warm. A field's
  // handler must not start another scan on the same thread.
  static std::string& KeyBuffer() {
    thread_local std::string buffer;
    return buffer;
  }
  static std::string& ValueBuffer() {
    thread_local std::string buffer;
    return buffer;
  }

  std::string_view _text;
  std::size_t _at = 0;
};

}  // namespace json_text

}  // namespace wire
