# A build that runs only some of the tests (the ThreadSanitizer one) sets GRIMWICK_TEST_FILTER to its test
# preset's name filter and compiles only the test files that could hold a matching test: those whose text
# matches the filter anywhere, and the support files that hold no tests at all. Matching the whole text
# keeps a file whose test names are split over lines or built by a name generator.
set(GRIMWICK_TEST_FILTER "" CACHE STRING "Build only the test files that mention a name matching this regex")

function(grimwick_select_tests srcs_var)
  if(NOT GRIMWICK_TEST_FILTER)
    return()
  endif()
  set(kept)
  foreach(src ${${srcs_var}})
    file(STRINGS ${src} matches REGEX "${GRIMWICK_TEST_FILTER}")
    file(STRINGS ${src} tests REGEX "^ *(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
    if(matches OR NOT tests)
      list(APPEND kept ${src})
    endif()
  endforeach()
  # The choice depends on the files' text, so an edited test file chooses again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${${srcs_var}})
  list(LENGTH ${srcs_var} all)
  list(LENGTH kept count)
  message(STATUS "Tests matching \"${GRIMWICK_TEST_FILTER}\": ${count} of ${all} test files")
  set(${srcs_var} ${kept} PARENT_SCOPE)
endfunction()
