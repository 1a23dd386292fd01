#pragma once

#include <string>

namespace engine {

// Replaces `file` (in `directory`) with `text` so that a crash at any point leaves either the old file or
// the new one: a temporary beside it, flushed, renamed over it, and the directory flushed. On failure
// returns false with `problem` saying what went wrong; the old file is untouched.
bool WriteAtomically(const std::string& directory, const std::string& file, const std::string& text,
                     std::string& problem);

}  // namespace engine
