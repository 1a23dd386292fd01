# Precompiled headers for the heavy third-party headers (nlohmann/json, Box2D, SDL, GoogleTest) and the
# standard headers they pull. Parsing them again in every source file is most of a clean build's time.
#
# One precompiled header serves every target with the engine's flags: the engine builds it and the other
# libraries and executables reuse it, since a header is only worth precompiling once. The tests get one of
# their own that adds GoogleTest. The layer below the engine (async) sees none of these libraries and
# stays without one.
#
# With a compiler launcher (ccache) the default is off: ccache would miss on every file that uses a
# build-local precompiled header, and a cached build is fast anyway. That also keeps the everyday builds
# strict, since a precompiled header can hide a missing include (a file compiling only because the header
# pulled in what it uses); GRIMWICK_PCH=OFF shows such a file.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(_grimwick_pch_default OFF)
else()
  set(_grimwick_pch_default ON)
endif()
option(GRIMWICK_PCH "Precompile the heavy third-party and standard headers" ${_grimwick_pch_default})

# GCC before 13 drops the "#pragma GCC diagnostic" state of a precompiled header, so the warnings that
# libstdc++ turns off around its string copies (char_traits.h) come back as false positives in any code
# that copies strings. Those three stay off while a precompiled header is in use, as libstdc++ asks; the
# builds without one (every build through ccache, and CI's ThreadSanitizer stage) still check them.
if(GRIMWICK_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

set(GRIMWICK_PCH_STANDARD
    <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
    <exception> <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex> <optional> <set>
    <sstream> <stdexcept> <string> <string_view> <thread> <type_traits> <unordered_map> <utility> <variant>
    <vector>)
set(GRIMWICK_PCH_ENGINE <nlohmann/json.hpp> <box2d/box2d.h> <SDL.h>)
set(GRIMWICK_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

# Runs once every target is declared (deferred to the end of the directory): gives each compiled target
# of this directory its header.
function(grimwick_precompile_headers)
  if(NOT GRIMWICK_PCH OR NOT TARGET engine)
    return()
  endif()
  target_precompile_headers(engine PRIVATE ${GRIMWICK_PCH_STANDARD} ${GRIMWICK_PCH_ENGINE})
  if(TARGET tests)
    target_precompile_headers(tests PRIVATE ${GRIMWICK_PCH_STANDARD} ${GRIMWICK_PCH_ENGINE}
                                            ${GRIMWICK_PCH_TESTS})
  endif()

  # A target with compile options of its own cannot reuse the engine's header and builds without one.
  get_target_property(engine_options engine COMPILE_OPTIONS)
  get_property(targets DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" AND NOT target MATCHES "^(engine|tests|async)$"
       AND "${options}" STREQUAL "${engine_options}")
      target_precompile_headers(${target} REUSE_FROM engine)
    endif()
  endforeach()

  # A source with options of its own would not match the header's flags (clang refuses such a header).
  foreach(target engine tests ${targets})
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(srcs ${target} SOURCES)
    foreach(src ${srcs})
      get_source_file_property(options ${src} COMPILE_OPTIONS)
      get_source_file_property(definitions ${src} COMPILE_DEFINITIONS)
      if(options OR definitions)
        set_source_files_properties(${src} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()
