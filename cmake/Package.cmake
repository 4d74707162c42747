# Debian package of the install tree: cpack -G DEB in the build folder makes
# vovu5_<version>_amd64.deb. Its Depends line is computed by dpkg-shlibdeps from the libraries
# the game links, so it follows the build machine's Debian release.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vovu5)
set(CPACK_PACKAGE_VENDOR "Vovu5")
set(CPACK_PACKAGE_CONTACT "Vovu5 developers <vovu5@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Small 3D flying game: steer a glider through 17 rings against the clock")
set(CPACK_PACKAGE_DESCRIPTION
    "Vovu5 is a small real-time 3D flying game on OpenGL 4.4. You steer a glowing-trailed flyer with the mouse through a course of 17 rings inside a sky dome, against the clock. Settings live in ~/.config/vovu5/settings.ini.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game's GL driver is loaded at run time through libGL, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
