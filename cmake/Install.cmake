# The installed game and its package. `cmake --install build/default --prefix P` lays out
#   P/bin/grimwick, grimwick-report, contentcheck
#   P/share/grimwick/            the content, with the generated sounds (the game finds it from bin/)
#   P/share/applications/        the desktop entry
#   P/share/metainfo/            the AppStream description
#   P/share/icons/hicolor/       the icon at the usual sizes, rendered from packaging/icon/grimwick.svg
#   P/share/man/man6/grimwick.6.gz
# and `cpack` in the build folder makes a .deb of the same tree under /usr, its library dependencies
# computed by dpkg-shlibdeps from what the binaries link.

include(GNUInstallDirs)

set(GRIMWICK_VERSION 0.1.0 CACHE STRING "The version the package and the AppStream release carry")
set(GRIMWICK_RELEASE_DATE 2026-12-31 CACHE STRING "The date of that release (YYYY-MM-DD)")
set(GRIMWICK_APP_ID games.grimwick.Grimwick)
set(_packaging ${GRIMWICK_ROOT}/packaging)
set(_generated ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS grimwick grimwick-report contentcheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The sounds are generated into content/Sounds at build time, so they are there by install time.
install(DIRECTORY ${GRIMWICK_ROOT}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/grimwick)

install(FILES ${_packaging}/${GRIMWICK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${_packaging}/${GRIMWICK_APP_ID}.metainfo.xml.in ${_generated}/${GRIMWICK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_generated}/${GRIMWICK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page comes from the option table that --help prints.
add_executable(grimwick-manpage ${_packaging}/manpage/main.cpp)
target_link_libraries(grimwick-manpage PRIVATE app)
add_custom_command(OUTPUT ${_generated}/grimwick.6.gz
                   COMMAND grimwick-manpage ${_generated}/grimwick.6
                   COMMAND gzip -9nkf ${_generated}/grimwick.6
                   DEPENDS grimwick-manpage
                   COMMENT "Writing the manual page grimwick(6)")
install(FILES ${_generated}/grimwick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

add_executable(grimwick-icon ${_packaging}/icon/main.cpp)
target_link_libraries(grimwick-icon PRIVATE PkgConfig::SDL2)
# It sees SDL alone, without the engine's definitions its precompiled header was made with.
set_target_properties(grimwick-icon PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
set(_icons)
foreach(_size 16 24 32 48 64 128 256 512)
  set(_icon ${_generated}/icons/${_size}x${_size}/${GRIMWICK_APP_ID}.png)
  add_custom_command(OUTPUT ${_icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${_generated}/icons/${_size}x${_size}
                     COMMAND grimwick-icon ${_packaging}/icon/grimwick.svg ${_icon} ${_size}
                     DEPENDS grimwick-icon ${_packaging}/icon/grimwick.svg
                     COMMENT "Rendering the ${_size}x${_size} icon")
  install(FILES ${_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
  list(APPEND _icons ${_icon})
endforeach()
install(FILES ${_packaging}/icon/grimwick.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${GRIMWICK_APP_ID}.svg)
add_custom_target(packaging ALL DEPENDS ${_generated}/grimwick.6.gz ${_icons})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME grimwick)
set(CPACK_PACKAGE_VERSION ${GRIMWICK_VERSION})
set(CPACK_PACKAGE_VENDOR Grimwick)
set(CPACK_PACKAGE_CONTACT "Grimwick <${GRIMWICK_FEEDBACK_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling stick-figure fighting game")
set(CPACK_PACKAGE_DESCRIPTION
    "A 2D fighting game: a stick-figure fighter kicks, punches, swings melee weapons and fires guns through levels of enemies, elevators, doors and prisons with hostages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so dpkg-shlibdeps cannot see them: the fonts the game opens by their Debian paths, and the
# SDL itself and the codec libraries the game opens on first use (cmake/LaunchLink.cmake).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-font-awesome, libsdl2-2.0-0, libsdl2-mixer-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)

# The installed tree works on its own: installed into a scratch prefix and moved, the game plays from
# Home, contentcheck passes its content and grimwick-report reads the sink it wrote.
add_test(NAME Install COMMAND bash ${GRIMWICK_ROOT}/tests/scripts/install-test.sh ${CMAKE_BINARY_DIR}
                                   ${GRIMWICK_ROOT}/content)
set_tests_properties(Install PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")

if(TARGET bench)
  add_dependencies(bench grimwick-report)
  target_compile_definitions(bench PRIVATE GRIMWICK_REPORT="$<TARGET_FILE:grimwick-report>")
endif()
target_compile_definitions(tests PRIVATE GRIMWICK_REPORT="$<TARGET_FILE:grimwick-report>")
add_dependencies(tests grimwick-report)
