# velmora --render-icon as a packager runs it: with no display, a square RGBA PNG of the size
# asked for; a size out of reach is a usage error; a file that cannot be written fails naming it.
cmake_minimum_required(VERSION 3.25)
set(out "${BUILD}/render-icon-run")
file(REMOVE_RECURSE "${out}")
file(MAKE_DIRECTORY "${out}")
set(run "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=VELMORA_DATA_DIR)

execute_process(COMMAND ${run} "${VELMORA}" --render-icon 48 "${out}/icon.png"
                RESULT_VARIABLE status ERROR_VARIABLE log OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--render-icon 48 failed with ${status}: ${log}")
endif()
file(READ "${out}/icon.png" signature LIMIT 8 HEX)
file(READ "${out}/icon.png" header OFFSET 16 LIMIT 10 HEX)
# Width 48, height 48, 8 bits, colour type 6 (RGBA).
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT header STREQUAL "00000030000000300806")
  message(FATAL_ERROR "icon.png must be a 48 x 48 RGBA PNG, its header is ${signature} ${header}")
endif()
file(SIZE "${out}/icon.png" size)
if(size LESS 1000)
  message(FATAL_ERROR "icon.png is only ${size} bytes: the icon looks empty")
endif()
if(EXISTS "${out}/icon.png.partial")
  message(FATAL_ERROR "the icon's partial file was left behind")
endif()

foreach(bad "8" "2000" "big")
  execute_process(COMMAND ${run} "${VELMORA}" --render-icon ${bad} "${out}/bad.png"
                  RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT status EQUAL 2 OR NOT err MATCHES "usage:" OR EXISTS "${out}/bad.png")
    message(FATAL_ERROR "--render-icon ${bad} must print the usage and exit 2, got ${status}: ${err}")
  endif()
endforeach()

execute_process(COMMAND ${run} "${VELMORA}" --render-icon 32 "${out}/missing/icon.png"
                RESULT_VARIABLE status ERROR_VARIABLE log OUTPUT_QUIET)
if(NOT status EQUAL 1 OR NOT log MATCHES "missing/icon.png")
  message(FATAL_ERROR "an icon into a missing folder must fail naming it, got ${status}: ${log}")
endif()
file(REMOVE_RECURSE "${out}")
