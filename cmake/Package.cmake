# The Debian package of what cmake/Install.cmake installs: `cpack -G DEB` in a build folder
# (`./velmora.sh package` builds Release and runs it). Its dependencies are the packages of the
# libraries the program links, found by dpkg-shlibdeps, and those it opens at run time, which
# dpkg-shlibdeps cannot see: the GL and EGL libraries (through libepoxy and SDL) and the HUD's
# font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velmora developers")
set(CPACK_PACKAGE_CONTACT "The Velmora developers <developers@velmora.example>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "third-person sword-fighting adventure in fourteen story levels")
# Debian keeps each line of the long description within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "You are Rirer, a swordsman, and with Vezevad, your companion, you fight\n"
  "through fourteen story levels: combos in three weapon styles, rolls, blocks\n"
  "and spells against fifteen kinds of enemies and three bosses, with dialogues\n"
  "and short cut-scenes between the fights. Play with the keyboard, a game pad,\n"
  "the mouse or a touch screen.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://velmora.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
