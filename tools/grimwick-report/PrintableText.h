#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace GrimwickTools {

// `text` made safe to print on a terminal or to put in a page: at most `maxBytes` bytes of it, cut
// between characters (with "…" when cut), control characters and bytes that are not UTF-8 shown as
// \xNN. The sink is outside input: a name in it may hold anything.
std::string PrintableText(std::string_view text, std::size_t maxBytes);

}  // namespace GrimwickTools
