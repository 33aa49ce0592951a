# Installs the game into a prefix, moves the prefix, and plays the demo from its new place: the
# program must find its data there and nowhere else, as a copied or packaged install does.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")
set(work "${BUILD}/install-run")
file(REMOVE_RECURSE "${work}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${work}/first"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed with ${status}: ${err}")
endif()
file(RENAME "${work}/first" "${work}/moved")
set(prefix "${work}/moved")

set(expected bin/velmora share/velmora/scenes/list.json share/velmora/sounds.json share/velmora/prefabs/hero.json
    share/applications/${DESKTOP_ID}.desktop share/metainfo/${DESKTOP_ID}.metainfo.xml share/man/man6/velmora.6.gz)
foreach(size ${ICON_SIZES})
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${DESKTOP_ID}.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
if(EXISTS "${prefix}/share/velmora/icons")
  message(FATAL_ERROR "the icons belong to the icon theme's folders, not to the game's data")
endif()

# Nothing of the environment may point the program at a data folder.
set(run "${CMAKE_COMMAND}" -E env --unset=VELMORA_DATA_DIR "XDG_STATE_HOME=${work}/state" "XDG_CONFIG_HOME=${work}/config" SDL_AUDIODRIVER=dummy)
function(expect_data_from log folder how)
  string(FIND "${log}" "data from ${folder} (${how})" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the program must say it reads its data from ${folder} (${how}): ${log}")
  endif()
endfunction()

execute_process(COMMAND ${run} "${prefix}/bin/velmora" --headless --scene demo --seconds 5 --save-dir "${work}/save"
                OUTPUT_VARIABLE report ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the moved install's demo failed with ${status}: ${log}")
endif()
expect_data_from("${log}" "${prefix}/share/velmora" installed)
string(JSON scene GET "${report}" scene)
string(JSON frames GET "${report}" frames)
if(NOT scene STREQUAL "demo" OR NOT frames EQUAL 300)
  message(FATAL_ERROR "unexpected report from the moved install: ${report}")
endif()

# --data-dir and VELMORA_DATA_DIR still win over the installed data.
execute_process(COMMAND ${run} "${prefix}/bin/velmora" --headless --scene demo --seconds 0.1 --save-dir "${work}/save"
                        --data-dir "${SOURCE}/data"
                OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--data-dir run failed with ${status}: ${log}")
endif()
expect_data_from("${log}" "${SOURCE}/data" --data-dir)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "VELMORA_DATA_DIR=${SOURCE}/data" "XDG_STATE_HOME=${work}/state" "XDG_CONFIG_HOME=${work}/config"
                        SDL_AUDIODRIVER=dummy "${prefix}/bin/velmora" --headless --scene demo --seconds 0.1
                        --save-dir "${work}/save"
                OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "VELMORA_DATA_DIR run failed with ${status}: ${log}")
endif()
expect_data_from("${log}" "${SOURCE}/data" VELMORA_DATA_DIR)

# The build folder's own program reads the data through the link beside it.
execute_process(COMMAND ${run} "${VELMORA}" --headless --scene demo --seconds 0.1 --save-dir "${work}/save"
                OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the build folder's program failed with ${status}: ${log}")
endif()
expect_data_from("${log}" "${BUILD}/data" "build folder")

# With its data gone the installed program falls back on nothing it was built with: it says
# where it looked and stops.
file(RENAME "${prefix}/share/velmora" "${prefix}/share/velmora-gone")
execute_process(COMMAND ${run} "${prefix}/bin/velmora" --headless --scene demo --seconds 1 --save-dir "${work}/save"
                OUTPUT_VARIABLE out ERROR_VARIABLE log RESULT_VARIABLE status)
string(FIND "${log}" "${prefix}/share/velmora" named)
if(NOT status EQUAL 1 OR NOT log MATCHES "cannot find the game's data" OR named EQUAL -1)
  message(FATAL_ERROR "without its data the program must stop with status 1 naming where it looked, got "
                      "${status}: ${log}")
endif()
file(REMOVE_RECURSE "${work}")
