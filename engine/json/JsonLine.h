#pragma once

#include <string_view>

namespace engine {

// The line (from 1) of `text`, a JSON document, where the value at `path` starts: "a.b[2].c", with any
// " (Type)" notes of a reader's location left in. Where the path leaves what the text holds (a field
// that is missing, a key with a dot in it), the line of the deepest value it did reach. 0 when `text`
// does not start with a JSON value. Only errors ask for it, so it scans the text instead of every
// parse keeping positions.
int JsonLineOf(std::string_view text, std::string_view path);

}  // namespace engine
