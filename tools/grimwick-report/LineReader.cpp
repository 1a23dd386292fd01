/*
 * Cuts the bytes that read() delivers into lines, using one buffer of fixed size. Next() consumes
 * [_begin, _end) and calls Fill() when it is empty. A line that lies whole in the buffer is
 * returned as a view into it, without a copy; one that crosses a refill is gathered in _long. An
 * error stays in _error and makes every later Next() fail.
 */
#include "tools/grimwick-report/LineReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace GrimwickTools {

namespace {

constexpr std::size_t kChunk = std::size_t{256} << 10;

std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

LineReader::LineReader(const std::string& path) : _buffer(kChunk) {
  _fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (_fd < 0) _error = std::strerror(errno);
}

LineReader::~LineReader() {
  if (_fd >= 0) ::close(_fd);
}

// Overwrites the buffer from its start, so it may run only when all bytes are consumed. A read
// interrupted by a signal is tried again.
bool LineReader::Fill() {
  _begin = 0;
  _end = 0;
  while (true) {
    const ssize_t n = ::read(_fd, _buffer.data(), _buffer.size());
    if (n > 0) {
      _end = static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      _eof = true;
      return false;
    }
    if (errno == EINTR) continue;
    _error = std::strerror(errno);
    return false;
  }
}

LineReader::Status LineReader::Next(std::string_view& line) {
  if (_fd < 0 || !_error.empty()) return Status::Error;
  _long.clear();
  bool tooLong = false;
  bool started = false;  // some byte of this line has been seen
  while (true) {
    if (_begin == _end) {
      if (_eof || !Fill()) {
        // A line cut short by a read error is dropped, not returned as if it were whole.
        if (!_error.empty()) return Status::Error;
        // After a final line break nothing has started, so "a\n" gives one line, not a second
        // empty one.
        if (!started) return Status::End;
        ++_number;
        if (tooLong) return Status::TooLong;
        line = WithoutCarriageReturn(_long);
        return Status::Line;
      }
    }
    started = true;
    const char* from = _buffer.data() + _begin;
    const std::size_t available = _end - _begin;
    const void* newline = std::memchr(from, '\n', available);
    const std::size_t length = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - from) : available;
    _begin += newline ? length + 1 : length;
    if (!tooLong) {
      if (newline && _long.empty() && length <= kMaxLine) {
        ++_number;
        line = WithoutCarriageReturn(std::string_view(from, length));
        return Status::Line;
      }
      if (_long.size() + length > kMaxLine) {
        // From here on bytes are only consumed up to the line break. The limit counts a trailing
        // carriage return too.
        tooLong = true;
        _long.clear();
      } else {
        _long.append(from, length);
      }
    }
    if (newline) {
      ++_number;
      if (tooLong) return Status::TooLong;
      line = WithoutCarriageReturn(_long);
      return Status::Line;
    }
  }
}

}  // namespace GrimwickTools
