# libFuzzer targets, one binary per source under fuzz/; the sanitizers and the coverage come from the
# preset's flags (clang). GRIMWICK_FUZZ builds only the libraries and these targets (the `fuzz` preset);
# GRIMWICK_FUZZ_TARGETS builds them beside everything else, so a sanitizer build that already compiled
# the libraries with the fuzzer's coverage links the targets against the same objects (the `asan` preset,
# which CI fuzzes from).
option(GRIMWICK_FUZZ "Build only the fuzz targets" OFF)
option(GRIMWICK_FUZZ_TARGETS "Build the fuzz targets beside the game, its tools and its tests" OFF)

# Beside the game, only the libraries the targets link carry the fuzzer's coverage (and the targets); the
# tests, the app and the tools are built as in any sanitizer build.
function(grimwick_fuzz_coverage target)
  if(GRIMWICK_FUZZ_TARGETS AND NOT GRIMWICK_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

function(grimwick_fuzz_targets)
  file(GLOB fuzz_srcs CONFIGURE_DEPENDS ${GRIMWICK_ROOT}/fuzz/*.cpp)
  foreach(fuzz_src ${fuzz_srcs})
    get_filename_component(fuzz_target ${fuzz_src} NAME_WE)
    add_executable(${fuzz_target} ${fuzz_src})
    grimwick_coroutine_workaround(${fuzz_src})
    grimwick_fuzz_coverage(${fuzz_target})
    target_link_libraries(${fuzz_target} PRIVATE game host)
    target_link_options(${fuzz_target} PRIVATE -fsanitize=fuzzer)
    target_compile_definitions(${fuzz_target} PRIVATE GRIMWICK_CONTENT_DIR="${GRIMWICK_ROOT}/content")
  endforeach()
  # The analytics report's reader lives with its tool.
  if(TARGET AnalyticsSinkFuzzer)
    file(GLOB report_srcs CONFIGURE_DEPENDS ${GRIMWICK_ROOT}/tools/grimwick-report/*.cpp)
    list(FILTER report_srcs EXCLUDE REGEX "/main\\.cpp$")
    target_sources(AnalyticsSinkFuzzer PRIVATE ${report_srcs})
  endif()
endfunction()
