#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace GrimwickTools {

// Reads a file one line at a time with memory bounded by kMaxLine, whatever the file holds: a line
// longer than that (a corrupt sink, /dev/zero) is reported as too long and skipped to its end
// instead of being gathered. Works on pipes and devices as well as on files.
class LineReader {
 public:
  static constexpr std::size_t kMaxLine = std::size_t{1} << 20;

  enum class Status { Line, TooLong, End, Error };

  // Opens `path`; on failure Error() tells why and Next() returns Error.
  explicit LineReader(const std::string& path);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line, without its line break (and a trailing carriage return). The view stays valid until
  // the next call. A last line without a line break counts as a line.
  Status Next(std::string_view& line);

  // The number of the line Next() returned last, from 1.
  std::int64_t Number() const { return _number; }
  // Why the file could not be opened or read, empty while it could.
  const std::string& Error() const { return _error; }

 private:
  bool Fill();

  int _fd = -1;
  std::vector<char> _buffer;
  std::size_t _begin = 0;  // unread bytes are [_begin, _end)
  std::size_t _end = 0;
  bool _eof = false;
  std::string _long;  // a line that spans buffer refills
  std::int64_t _number = 0;
  std::string _error;
};

}  // namespace GrimwickTools
