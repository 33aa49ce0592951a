# The tests of the game as installed: the install into a prefix that then moves, the Debian
# package, the launcher and its metadata, the manual page and the icon command.
# A list on a command line would split into arguments: the sizes go as "16,32,...".
string(REPLACE ";" "," velmora_icon_sizes "${VELMORA_ICON_SIZES}")
set(velmora_script_args -DVELMORA=$<TARGET_FILE:velmora> -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR}
    -DCPACK=${CMAKE_CPACK_COMMAND} -DVERSION=${PROJECT_VERSION} -DDESKTOP_ID=${VELMORA_DESKTOP_ID} -DICON_SIZES=${velmora_icon_sizes})
add_test(NAME install_run COMMAND ${CMAKE_COMMAND} ${velmora_script_args} -P ${CMAKE_SOURCE_DIR}/tests/app/install_run.cmake)
# A package of a sanitized program is no package to ship, and building it would take the
# sanitizer's runtime along: that configuration reports the test as skipped.
add_test(NAME package_run
  COMMAND ${CMAKE_COMMAND} ${velmora_script_args} -DSANITIZED=${VELMORA_SANITIZE}
          -P ${CMAKE_SOURCE_DIR}/tests/app/package_run.cmake)
set_tests_properties(package_run PROPERTIES SKIP_REGULAR_EXPRESSION "package_run skipped:" TIMEOUT 120)
add_test(NAME launcher_files
  COMMAND ${CMAKE_COMMAND} ${velmora_script_args} -P ${CMAKE_SOURCE_DIR}/tests/app/launcher_files.cmake)
add_test(NAME manual_page
  COMMAND ${CMAKE_COMMAND} ${velmora_script_args} -P ${CMAKE_SOURCE_DIR}/tests/app/manual_page.cmake)
add_test(NAME render_icon_run
  COMMAND ${CMAKE_COMMAND} ${velmora_script_args} -P ${CMAKE_SOURCE_DIR}/tests/app/render_icon_run.cmake)
# Mesa's own leftovers at exit cannot be told from ours (as in the display tests).
set_tests_properties(render_icon_run PROPERTIES
  ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0")
