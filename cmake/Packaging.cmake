# What `cmake --install` and the Debian package hold, and how the package is made:
#   PREFIX/bin                     wavcopre, wavcoset (wavco, its picture and server modules
#                                  in PREFIX/lib/wavco: src/wavco, src/pictures)
#   PREFIX/share/man/man1          the manual pages
#   PREFIX/share/wavco             the shipped data files and the sample configuration, which
#                                  `wavco init` copies into a user's data folder
#   PREFIX/lib/systemd/user        wavco-serve.service, `wavco serve` as a user service
#   PREFIX/libexec/wavco           wavco-kiosk, the dashboard full screen on the local display
#   PREFIX/share/applications      wavco-kiosk.desktop, its desktop entry, which a user copies
#                                  to ~/.config/autostart to start it at login (its icon in
#                                  PREFIX/share/icons/hicolor/scalable/apps)
#   PREFIX/share/doc/wavco         copyright (the data's licences) and changelog
# tools/package.sh builds the package with CPack.

install(TARGETS wavcopre wavcoset RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Manual pages and the changelog are kept compressed, as Debian keeps them, without a time
# stamp in the gzip header.
foreach(page wavcopre.1 wavcoset.1 wavco.1)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/man/${page} > ${CMAKE_BINARY_DIR}/man/${page}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}
    VERBATIM)
  list(APPEND wavco_compressed_docs ${CMAKE_BINARY_DIR}/man/${page}.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
file(GLOB wavco_shipped_data ${PROJECT_SOURCE_DIR}/data/*.DAT)
install(FILES ${wavco_shipped_data} data/WAVCOPRE.CFG data/README.md
        DESTINATION ${WAVCO_SHARED_DATA_DIR})

# The build tree holds the shipped data where an installed tree does, relative to the
# programs, so a program run from its build finds them as an installed one does.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_DATADIR})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/${WAVCO_SHARED_DATA_DIR} SYMBOLIC)

# The unit names the program by its installed path: the prefix of the install itself
# (`cmake --install --prefix`, the package's /usr), so it is made when installing.
install(CODE "
  file(READ \"${PROJECT_SOURCE_DIR}/packaging/wavco-serve.service.in\" unit)
  string(REPLACE \"@WAVCO_INSTALLED_BINDIR@\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
         unit \"\${unit}\")
  file(WRITE \"${CMAKE_BINARY_DIR}/wavco-serve.service\" \"\${unit}\")")
install(FILES ${CMAKE_BINARY_DIR}/wavco-serve.service DESTINATION lib/systemd/user)

# The kiosk: its launcher, and the desktop entry that names it by its installed path (made when
# installing, as the unit is).
install(PROGRAMS packaging/wavco-kiosk DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/wavco)
install(CODE "
  file(READ \"${PROJECT_SOURCE_DIR}/packaging/wavco-kiosk.desktop.in\" entry)
  string(REPLACE \"@WAVCO_INSTALLED_LIBEXECDIR@\"
         \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/wavco\" entry \"\${entry}\")
  file(WRITE \"${CMAKE_BINARY_DIR}/wavco-kiosk.desktop\" \"\${entry}\")")
install(FILES ${CMAKE_BINARY_DIR}/wavco-kiosk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Its icon, the dashboard's own.
install(FILES src/serve/assets/favicon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME wavco.svg)

set(wavco_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${wavco_changelog}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${wavco_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(wavco_compressed_docs ALL DEPENDS ${wavco_compressed_docs} ${wavco_changelog})
install(FILES packaging/copyright ${wavco_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. The architecture is the target's, so a cross build names its own; the
# dependencies are found by dpkg-shlibdeps in tools/package.sh and passed in, the programs' and
# the server module's libraries as Depends and the picture module's (and the printer's) as
# Recommends, since every other command works without them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wavco)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "wavco developers <wavco@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HF radio propagation predictions for radio operators")
# The long description below the summary, its paragraphs apart by an empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "For a date, a time of day, the solar activity and a frequency, these programs
predict the maximum and lowest usable frequencies (MUF and LUF) of a path
between two places and whether it is open.

wavcopre shows the diurnal chart and the path openings chart on an 80x24
terminal, and wavcoset sets up the station. wavco gives the same numbers on
the command line as text, CSV or JSON, draws charts and world maps as PNG or
SVG, and serves them over HTTP with a dashboard (the wavco-serve user
service), which wavco-kiosk shows full screen on the computer's own display.")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|amd64|AMD64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
endif()
set(WAVCO_DEB_DEPENDS "" CACHE STRING "Depends of the Debian package (tools/package.sh)")
set(WAVCO_DEB_RECOMMENDS "" CACHE STRING "Recommends of the Debian package (tools/package.sh)")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${WAVCO_DEB_DEPENDS}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${WAVCO_DEB_RECOMMENDS}")
# Directories owned by the base system keep its modes (0755), as lintian asks.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
