# Unity builds (CMAKE_UNITY_BUILD, on in the presets): a target compiles its sources in groups, one file
# including several, so the standard, JSON, Box2D, SDL and GoogleTest headers are parsed once a group
# rather than once a source. A group holds sources of one folder only, at most
# GRIMWICK_UNITY_GROUP_SIZE of them in name order (0: the whole folder): a file added to a folder moves
# the groups of that folder alone, so whoever adds it sees any clash it brings in the first build.
#
# A group is one translation unit, so the names in the anonymous namespaces of a folder's sources must
# differ (a whole-folder build, GRIMWICK_UNITY_GROUP_SIZE=0, shows every clash at once).
set(GRIMWICK_UNITY_GROUP_SIZE 8 CACHE STRING "Sources of one folder per unity group (0: the whole folder)")

# The sources below stay out of the groups, each for its reason.
set(GRIMWICK_UNITY_EXCLUDED
    # GCC takes a source included into a group for a header, and a coroutine whose frame holds a local of a
    # type from the anonymous namespace then trips -Wsubobject-linkage (an error here).
    vell/ads/fullscreen/LazyFullScreenAd.cpp)
list(TRANSFORM GRIMWICK_UNITY_EXCLUDED PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
set_source_files_properties(${GRIMWICK_UNITY_EXCLUDED} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# Runs once every target is declared (deferred to the end of the directory): names each source's group.
function(grimwick_unity_groups)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  get_property(targets DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  set(grouped)
  foreach(target ${targets})
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT unity)
      continue()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    get_target_property(srcs ${target} SOURCES)
    list(FILTER srcs INCLUDE REGEX "\\.cpp$")
    if(grouped)
      list(REMOVE_ITEM srcs ${grouped})
    endif()
    list(SORT srcs)
    list(APPEND grouped ${srcs})
    set(folders)
    foreach(src ${srcs})
      file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${src})
      get_filename_component(dir ${rel} DIRECTORY)
      string(MAKE_C_IDENTIFIER "${dir}" folder)
      if(NOT folder IN_LIST folders)
        list(APPEND folders ${folder})
        set(count_${folder} 0)
      endif()
      set(part 0)
      if(GRIMWICK_UNITY_GROUP_SIZE GREATER 0)
        math(EXPR part "${count_${folder}} / ${GRIMWICK_UNITY_GROUP_SIZE}")
      endif()
      math(EXPR count_${folder} "${count_${folder}} + 1")
      set_source_files_properties(${src} PROPERTIES UNITY_GROUP "${folder}_${part}")
    endforeach()
  endforeach()
endfunction()
