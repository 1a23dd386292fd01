#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/files/FileError.h"

namespace engine {

// The one way the engine touches whole files: every reader reads a file in one piece, and every writer
// replaces one atomically, so no reader ever sees half of a file and a crash never leaves one.
class Files {
 public:
  // Nothing the engine reads comes near this; a larger file (or an endless device) is an error, not a
  // reason to run out of memory.
  static constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

  // The whole content of `path`. Throws FileError ("<path>: cannot be read: <reason>"); a folder in the
  // place of the file counts as unreadable (EISDIR), and so does anything longer than `limit` (EFBIG).
  // A FIFO or socket is refused ("not a regular file") without waiting for a writer; a device is read.
  static std::string ReadAll(const std::string& path, std::size_t limit = kMaxReadBytes);

  // As ReadAll, for files the game keeps: anything but a regular file (a device included) is refused, so
  // the caller treats it as a file it cannot read and leaves it alone.
  static std::string ReadRegular(const std::string& path, std::size_t limit = kMaxReadBytes);

  // Replaces `path` with `bytes`: written to a new temporary file beside it, flushed to disk, renamed over
  // it, and the folder flushed so the rename survives a power cut. A crash at any point leaves either the
  // old file or the new one. The temporary gets a fresh name and is created only if nothing is there, never
  // through a link, so an existing file or a planted link is never written. Throws FileError and leaves
  // `path` as it was. A device at `path` is written through (there is no file to replace); anything else that
  // is not a regular file (a FIFO, a socket, a folder) is refused and left as it is.
  static void WriteAtomically(const std::string& path, std::string_view bytes, mode_t mode = 0644);

  // Adds `bytes` to the end of `path` (created with `mode` if missing) in one write call, for logs that
  // only ever grow. When the file does not end in a newline (a line cut short by a crash), one is written
  // first so the new bytes start a line of their own. Never follows a link; a device is written through, a
  // FIFO or socket refused. Throws FileError.
  static void AppendLines(const std::string& path, std::string_view bytes, mode_t mode = 0644);

  // Removes the temporaries of WriteAtomically(path) that a killed process left beside `path` (those of a
  // process that still runs are kept: one may be about to be renamed). Returns how many went.
  static std::size_t RemoveStaleTemporaries(const std::string& path);
};

}  // namespace engine
