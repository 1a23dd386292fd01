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
  static std::string ReadAll(const std::string& path, std::size_t limit = kMaxReadBytes);

  // Replaces `path` with `bytes`: written to a new temporary file beside it, flushed to disk, renamed over
  // it, and the folder flushed so the rename survives a power cut. A crash at any point leaves either the
  // old file or the new one. The temporary gets a fresh name and is created only if nothing is there, never
  // through a link, so an existing file or a planted link is never written. Throws FileError and leaves
  // `path` as it was.
  static void WriteAtomically(const std::string& path, std::string_view bytes, mode_t mode = 0644);

  // Adds `bytes` to the end of `path` (created with `mode` if missing) in one write call, for logs that
  // only ever grow. When the file does not end in a newline (a line cut short by a crash), one is written
  // first so the new bytes start a line of their own. Never follows a link. Throws FileError.
  static void AppendLines(const std::string& path, std::string_view bytes, mode_t mode = 0644);
};

}  // namespace engine
