/*
 * Turns compiler type names into the short names used in messages, falling back to the raw name
 * when demangling fails.
 */
#include "game/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Grimwick {

std::string UnqualifiedTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
  // Cut at the last scope separator outside template arguments, so "A::B<C::D>" reads "B<C::D>".
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i + 1 < full.size(); ++i) {
    char c = full[i];
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      --depth;
    } else if (depth == 0 && c == ':' && full[i + 1] == ':') {
      // For "Grimwick::Manager::ManagerEvents" start moves to 10, then 19.
      start = i + 2;
      ++i;
    }
  }
  return full.substr(start);
}

}  // namespace Grimwick
