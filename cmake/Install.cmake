# Install layout, as a Linux game is installed:
#   bin/vovu5                          launcher on the path (dist/vovu5-launcher.sh.in)
#   libexec/vovu5/vovu5                the game itself, started only by the launcher
#   share/vovu5/assets/                the game's data
#   share/applications/vovu5.desktop   menu entry
#   share/icons/hicolor/NxN/apps/vovu5.png
# The launcher finds the game and the data relative to its own folder, so an install tree can
# be moved (cmake --install --prefix, a package's /usr).
include(GNUInstallDirs)

set(VOVU5_GAME_PATH "${CMAKE_INSTALL_LIBEXECDIR}/vovu5/vovu5")
set(VOVU5_DATA_PATH "${CMAKE_INSTALL_DATADIR}/vovu5")
file(RELATIVE_PATH VOVU5_BIN_TO_PREFIX "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix")
configure_file(dist/vovu5-launcher.sh.in ${PROJECT_BINARY_DIR}/dist/vovu5 @ONLY)

install(TARGETS vovu5 RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vovu5)
install(PROGRAMS ${PROJECT_BINARY_DIR}/dist/vovu5 DESTINATION ${CMAKE_INSTALL_BINDIR})
# The icons go to the icon theme only: the game does not read them.
install(DIRECTORY assets/ DESTINATION ${VOVU5_DATA_PATH}/assets PATTERN icons EXCLUDE)
install(FILES dist/vovu5.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The sizes that tools/assetgen draws (iconSizes in tools/assetgen/FlyerIcon.h).
foreach(size 16 32 48 64 128 256)
  install(FILES assets/icons/vovu5-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME vovu5.png)
endforeach()
