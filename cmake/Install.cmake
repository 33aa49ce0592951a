# Installing the game as a desktop program (`cmake --install <build> --prefix <prefix>`):
#   bin/velmora
#   share/velmora/                                  the data: scenes, prefabs, animators, sounds
#   share/applications/io.velmora.Velmora.desktop  the launcher
#   share/metainfo/io.velmora.Velmora.metainfo.xml what software centres show
#   share/icons/hicolor/<n>x<n>/apps/io.velmora.Velmora.png
#   share/man/man6/velmora.6.gz
# The HUD's font comes from Debian's fonts-dejavu-core, so none is installed here.
include(GNUInstallDirs)

# The program carries no path of the build machine: it finds its data from its own place,
# the way from bin/ to share/velmora/ (kept relative, so that the prefix can move).
file(RELATIVE_PATH VELMORA_DATA_BESIDE_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/velmora")
target_compile_definitions(velmora PRIVATE VELMORA_DATA_BESIDE_PROGRAM="${VELMORA_DATA_BESIDE_PROGRAM}")
# A build folder runs its program the same way: a link named data beside the program leads to
# the data of the tree it was built from (the program's second place to look).
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  if(IS_SYMLINK "${CMAKE_BINARY_DIR}/data" OR NOT EXISTS "${CMAKE_BINARY_DIR}/data")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/data" "${CMAKE_BINARY_DIR}/data" SYMBOLIC)
  endif()
endif()

set(VELMORA_DESKTOP_ID io.velmora.Velmora)
# The sizes the icon theme asks for; data/icons holds one drawn by `velmora --render-icon` each.
set(VELMORA_ICON_SIZES 16 32 48 64 128 256 512)

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora PATTERN icons EXCLUDE)
install(FILES dist/${VELMORA_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${VELMORA_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${VELMORA_ICON_SIZES})
  install(FILES data/icons/${VELMORA_DESKTOP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VELMORA_DESKTOP_ID}.png)
endforeach()

# The manual page, with the project's version, compressed as man pages are installed.
configure_file(dist/velmora.6.in ${CMAKE_BINARY_DIR}/velmora.6 @ONLY)
find_program(GZIP gzip)
if(GZIP)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/velmora.6.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/velmora.6 ${CMAKE_BINARY_DIR}/man/velmora.6
    COMMAND ${GZIP} -9nf ${CMAKE_BINARY_DIR}/man/velmora.6
    DEPENDS ${CMAKE_BINARY_DIR}/velmora.6
    COMMENT "Compressing the manual page")
  add_custom_target(velmora_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/man/velmora.6.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/velmora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  install(FILES ${CMAKE_BINARY_DIR}/velmora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
