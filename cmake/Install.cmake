# Install layout, as a Linux game is installed:
#   bin/vovu5                          launcher on the path (dist/vovu5-launcher.sh.in); games/vovu5
#                                      in the Debian package, as Debian's games are installed
#   libexec/vovu5/vovu5                the game itself, started only by the launcher
#   share/vovu5/assets/                the game's data
#   share/applications/vovu5.desktop   menu entry
#   share/icons/hicolor/NxN/apps/vovu5.png
#   share/metainfo/<id>.metainfo.xml   AppStream metadata, for software centres
#   share/man/man6/vovu5.6.gz          the manual page
#   share/doc/vovu5/                   copyright and changelog.gz, as Debian lays them out
# The launcher finds the game and the data relative to its own folder, so an install tree can
# be moved (cmake --install --prefix, a package's /usr).
include(GNUInstallDirs)

# The project's own address and site: the package's maintainer, the copyright file, the changelog
# and the AppStream metadata name them. vovu5.example stands until the project has a domain.
set(VOVU5_CONTACT "Vovu5 developers <noreply@vovu5.example>")
set(VOVU5_HOMEPAGE "https://vovu5.example/")
# The AppStream component id: the site's domain reversed, then the game.
set(VOVU5_METAINFO_ID example.vovu5.vovu5)

set(VOVU5_INSTALL_LAUNCHERDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Folder of the launcher under the prefix for cmake --install (the Debian package uses games)")
set(VOVU5_PACKAGE_LAUNCHERDIR games)

set(VOVU5_GAME_PATH "${CMAKE_INSTALL_LIBEXECDIR}/vovu5/vovu5")
set(VOVU5_DATA_PATH "${CMAKE_INSTALL_DATADIR}/vovu5")

# The launcher made for one folder under the prefix, at ${PROJECT_BINARY_DIR}/<output>.
function(vovu5_configure_launcher launcher_dir output)
  file(RELATIVE_PATH VOVU5_BIN_TO_PREFIX "/prefix/${launcher_dir}" "/prefix")
  configure_file(dist/vovu5-launcher.sh.in ${PROJECT_BINARY_DIR}/${output} @ONLY)
endfunction()
vovu5_configure_launcher(${VOVU5_INSTALL_LAUNCHERDIR} dist/vovu5)
vovu5_configure_launcher(${VOVU5_PACKAGE_LAUNCHERDIR} dist/games/vovu5)

# The release history: its latest entry names this version, and the AppStream release is that
# entry's version and date.
file(STRINGS dist/changelog changelog_lines)
list(GET changelog_lines 0 latest_entry)
if(NOT latest_entry MATCHES "^vovu5 \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/changelog: the latest entry is not for version ${PROJECT_VERSION}: ${latest_entry}")
endif()
list(FILTER changelog_lines INCLUDE REGEX "^ -- ")
list(GET changelog_lines 0 latest_trailer)
if(NOT latest_trailer MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "dist/changelog: no date in the latest entry's trailer: ${latest_trailer}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
foreach(number day month)
  if(${number} MATCHES "^[0-9]$")
    set(${number} 0${${number}})
  endif()
endforeach()
set(VOVU5_RELEASE_DATE "${year}-${month}-${day}")
set(VOVU5_METAINFO_FILE ${PROJECT_BINARY_DIR}/dist/${VOVU5_METAINFO_ID}.metainfo.xml)
configure_file(dist/vovu5.metainfo.xml.in ${VOVU5_METAINFO_FILE} @ONLY)

# The manual page and the changelog are installed compressed, without a time stamp (gzip -n), so
# that a rebuild gives the same files.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed_docs)
foreach(doc vovu5.6 changelog)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/dist/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/dist/${doc} ${PROJECT_BINARY_DIR}/dist/${doc}
    COMMAND ${GZIP_PROGRAM} -9nf ${PROJECT_BINARY_DIR}/dist/${doc}
    DEPENDS dist/${doc}
    VERBATIM)
  list(APPEND compressed_docs ${PROJECT_BINARY_DIR}/dist/${doc}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})

# Everything but the launcher is in the default component. The launcher is installed twice: into
# VOVU5_INSTALL_LAUNCHERDIR by cmake --install, and into games/ only when asked for by name, as
# the Debian package does (cmake/Package.cmake).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)
install(PROGRAMS ${PROJECT_BINARY_DIR}/dist/vovu5 DESTINATION ${VOVU5_INSTALL_LAUNCHERDIR} COMPONENT launcher)
install(PROGRAMS ${PROJECT_BINARY_DIR}/dist/games/vovu5 DESTINATION ${VOVU5_PACKAGE_LAUNCHERDIR}
        COMPONENT games_launcher EXCLUDE_FROM_ALL)

install(TARGETS vovu5 RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vovu5)
# The icons go to the icon theme only, the font's licence to the copyright file: the game reads
# neither.
install(DIRECTORY assets/ DESTINATION ${VOVU5_DATA_PATH}/assets PATTERN icons EXCLUDE
        PATTERN LICENSE-* EXCLUDE PATTERN *.md EXCLUDE)
install(FILES dist/vovu5.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The sizes that tools/assetgen draws (iconSizes in tools/assetgen/FlyerIcon.h).
foreach(size 16 32 48 64 128 256)
  install(FILES assets/icons/vovu5-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME vovu5.png)
endforeach()
install(FILES ${VOVU5_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/dist/vovu5.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/copyright ${PROJECT_BINARY_DIR}/dist/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
