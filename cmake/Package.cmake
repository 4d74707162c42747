# Debian package of the install tree: cpack -G DEB in the build folder makes
# vovu5_<version>_amd64.deb. Its Depends line is computed by dpkg-shlibdeps from the libraries
# the game links, so it follows the build machine's Debian release. The package passes lintian
# without errors or warnings (tests/install/PackageTest.cpp).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vovu5)
set(CPACK_PACKAGE_VENDOR "Vovu5")
set(CPACK_PACKAGE_CONTACT "${VOVU5_CONTACT}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VOVU5_HOMEPAGE}")
# Debian's limits: a synopsis under 80 characters, description lines under 80.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D flying game: steer a glider through 17 rings against the clock")
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
     "Steer a glowing-trailed flyer with the mouse through a course of 17 rings"
     "inside a sky dome, against the clock: a climbing circle of twelve rings,"
     "then a climbing straight of five. From the second run on, the see-through"
     "ghost of your best run flies beside you, and every ring shows your time"
     "against it."
     ""
     "The game needs OpenGL 4.4; without a fast graphics card it lowers the"
     "resolution of its scene to keep the frame rate. Each player's settings"
     "live in ~/.config/vovu5/settings.ini.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game's GL driver is loaded at run time through libGL, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# One package of the default component and the launcher in games/ (cmake/Install.cmake); the
# launcher that cmake --install puts in bin/ stays out.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL game games_launcher)
include(CPack)
