#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace GrimwickTools {

// `text` made safe to print on a terminal or to put in a page: at most `maxBytes` bytes of it, cut
// between characters (with "…" when cut), control characters and bytes that are not UTF-8 shown as
// \xNN. The sink is outside input: a name in it may hold anything.
std::string PrintableText(std::string_view text, std::size_t maxBytes);

// A session's length as both reports write it: "42 s" under a minute, "3.5 min" from one on.
std::string DurationText(double seconds);

// The length of the UTF-8 character at the start of `text` (1 to 4), 0 when it does not start with one:
// overlong forms, surrogates, values beyond U+10FFFF and cut sequences are not characters.
std::size_t Utf8Length(std::string_view text);

}  // namespace GrimwickTools
