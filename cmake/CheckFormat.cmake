# Every C++ file of the tree follows .clang-format: clang-format's dry run must change nothing.
# Run as a test: cmake -DSOURCE=<tree> -DCLANG_FORMAT=<program> -P CheckFormat.cmake
file(GLOB_RECURSE files RELATIVE "${SOURCE}"
  "${SOURCE}/src/*.cpp" "${SOURCE}/src/*.h" "${SOURCE}/tests/*.cpp" "${SOURCE}/tests/*.h"
  "${SOURCE}/bench/*.cpp" "${SOURCE}/bench/*.h" "${SOURCE}/fuzz/*.cpp" "${SOURCE}/fuzz/*.h")
list(SORT files)
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
  WORKING_DIRECTORY "${SOURCE}" RESULT_VARIABLE status ERROR_VARIABLE complaints)
if(NOT status EQUAL 0)
  string(REGEX MATCHALL "[^\n]+: error: code should be clang-formatted" lines "${complaints}")
  list(LENGTH lines count)
  string(SUBSTRING "${complaints}" 0 4000 first)
  message(FATAL_ERROR "${count} places do not follow .clang-format; run\n"
    "  clang-format -i $(git ls-files '*.cpp' '*.h')\nThe first of them:\n${first}")
endif()
