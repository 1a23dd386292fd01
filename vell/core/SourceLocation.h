#pragma once

#include <cstdint>
#include <source_location>

namespace Vell {

// Where a call was written, for the error lines of forgotten tasks. libstdc++ only provides
// std::source_location to compilers with __builtin_source_location (GCC, not clang 14), so elsewhere the
// older builtins stand in: as default arguments they, too, take the caller's file and line.
#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          std::uint_least32_t line = __builtin_LINE()) noexcept {
    SourceLocation where;
    where._file = file;
    where._line = line;
    return where;
  }
  constexpr const char* file_name() const noexcept { return _file; }
  constexpr std::uint_least32_t line() const noexcept { return _line; }

 private:
  const char* _file = "";
  std::uint_least32_t _line = 0;
};
#endif

}  // namespace Vell
