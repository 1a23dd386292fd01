/*
 * Writes one numbered line per bridge message to a file, under a lock that covers the file, its
 * path and the count. Open must come first; until then, and after a write error closes the file,
 * Write does nothing.
 */
#include "host/MessageTrace.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "host/SecretMask.h"
#include "host/ThreadNames.h"

namespace host {

namespace {
// Masks before quoting: JSON escaping would alter a secret that holds a quote or a backslash, so
// it would no longer match its plain text.
std::string Quote(const SecretMask& mask, std::string_view text) {
  // Replacing invalid UTF-8 keeps a binary message from throwing inside the trace.
  return nlohmann::json(mask.Apply(std::string(text))).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

MessageTrace::MessageTrace(std::shared_ptr<const SecretMask> mask) : _mask(std::move(mask)) {}

MessageTrace::~MessageTrace() = default;

void MessageTrace::Open(const std::string& path) {
  std::lock_guard guard(_lock);
  _file.close();
  // close() on a file that is not open sets the fail bit.
  _file.clear();
  _file.open(path, std::ios::out | std::ios::trunc);
  if (!_file) throw std::runtime_error("cannot open the trace file " + path + ": " + std::strerror(errno));
  _path = path;
  _sequence = 0;
}

bool MessageTrace::IsOpen() const {
  std::lock_guard guard(_lock);
  return _file.is_open();
}

void MessageTrace::Write(std::string_view direction, std::string_view tag, std::string_view message,
                         std::string_view reply) {
  std::lock_guard guard(_lock);
  if (!_file.is_open()) return;
  const std::string& thread = ThreadNames::Current();
  _file << "seq=" << ++_sequence << " thread=" << thread << " dir=" << direction << " tag=" << Quote(*_mask, tag)
        << " message=" << Quote(*_mask, message) << " reply=" << Quote(*_mask, reply) << '\n';
  // Flushed per line: the trace is most wanted after a crash.
  _file.flush();
  // Closing makes the next Write return early, so this is logged once.
  if (!_file) {
    const int error = errno;
    _file.close();
    engine::Log::Error("cannot write the trace file " + _path + ": " + std::strerror(error) +
                       "; no further messages are traced");
  }
}

}  // namespace host
