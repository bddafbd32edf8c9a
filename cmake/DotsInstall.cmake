# Installs the game as a desktop program and packs it as a Debian package:
#   cmake --install build --prefix PREFIX      (DESTDIR is honoured)
#   cpack --config build/CPackConfig.cmake -G DEB
# PREFIX/bin/dots; PREFIX/share/dots/ the resources, with the VERSION they
# belong to; the desktop entry, the icons in the hicolor theme and the
# AppStream metadata, all named by DOTS_APP_ID. The installed game finds its
# resources from its own place (src/platform/system/ResourceLocation.h).
include(GNUInstallDirs)

# Where the game is published; AppStream's screenshots are docs/*.png under it.
set(DOTS_WEBSITE "https://littleowl.example/dots" CACHE STRING "The game's web page")
set(DOTS_MAINTAINER "Little Owl <dots@littleowl.example>" CACHE STRING "The Debian package's maintainer")
set(DOTS_RELEASE_DATE 2026-12-24)  # of PROJECT_VERSION, for AppStream

set(dots_packaging ${CMAKE_BINARY_DIR}/packaging)
install(TARGETS dots RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dots)
file(CONFIGURE OUTPUT ${dots_packaging}/VERSION CONTENT "${PROJECT_VERSION}\n")
install(FILES ${dots_packaging}/VERSION DESTINATION ${CMAKE_INSTALL_DATADIR}/dots)

foreach(size 48 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}/apps/${DOTS_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The same drawing as the game's icon in the app catalogue.
install(FILES ${PROJECT_SOURCE_DIR}/tools/art/src/icons/dots.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${DOTS_APP_ID}.svg)

configure_file(${PROJECT_SOURCE_DIR}/packaging/dots.metainfo.xml.in ${dots_packaging}/${DOTS_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${dots_packaging}/${DOTS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The desktop entry names the installed binary, whose prefix is known only when installing.
install(CODE "set(DOTS_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/packaging/dots.desktop.in\")
set(DOTS_DESKTOP_FOLDER \"${dots_packaging}\")
set(DOTS_APP_ID \"${DOTS_APP_ID}\")
set(DOTS_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
set(DOTS_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/DotsDesktopEntry.cmake)

# The Debian package.
set(CPACK_PACKAGE_NAME dots)
set(CPACK_PACKAGE_VENDOR "Little Owl")
set(CPACK_PACKAGE_CONTACT "${DOTS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "connect-the-dots game for children of 3 to 6")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The child touches the dots in order and drags from one to the next; each connection is drawn\n\
and voiced, and the closed outline reveals a picture that is named aloud. Numbers, odd or even\n\
numbers or letters; a hand shows the first drag; parents' settings behind a two-second hold; a\n\
kiosk mode for classrooms.")
# Staged through DESTDIR, so that the desktop entry names /usr/bin/dots and
# not cpack's staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DOTS_WEBSITE}")
# The runtime libraries (SDL2, SQLite, stb and C++'s): dpkg-shlibdeps (from
# dpkg-dev) reads them off the binary with the versions it needs; without it,
# by name.
find_program(DOTS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DOTS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsqlite3-0, libstb0, libstdc++6, libgcc-s1, libc6")
endif()
set(CPACK_GENERATOR DEB)
include(CPack)

# The install test (tests/e2e/InstalledGameTest.cpp) installs and packs this build.
if(TARGET e2e_tests)
  target_compile_definitions(e2e_tests PRIVATE DOTS_BUILD_DIR="${CMAKE_BINARY_DIR}" DOTS_CMAKE="${CMAKE_COMMAND}"
                                               DOTS_CPACK="${CMAKE_CPACK_COMMAND}" DOTS_APP_ID="${DOTS_APP_ID}"
                                               DOTS_VERSION="${PROJECT_VERSION}")
  target_link_libraries(e2e_tests PRIVATE dots_app)  # the window's settings
endif()
