# Records 20 s of the arena fought by the driver in one process and replays the file in a
# second: the game state's hash must be the same after every game second. The hash must see
# the fight (the replay without the button touches goes another way), a hand-written script
# plays, and a bad script is refused with the line it is on.
set(work "${CMAKE_CURRENT_BINARY_DIR}/replay-run")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# Runs velmora with the arguments that follow, each run with a save folder of its own; the
# report goes to `out`, which must exit with status 0.
function(run out)
  string(RANDOM LENGTH 8 tag)
  execute_process(COMMAND "${VELMORA}" --headless ${ARGN} --save-dir "${work}/save-${tag}" --data-dir "${DATA}"
    OUTPUT_VARIABLE report RESULT_VARIABLE status ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "velmora ${ARGN} failed with ${status}: ${log}\n${report}")
  endif()
  set(${out} "${report}" PARENT_SCOPE)
endfunction()

# The report's state hashes as a list; there must be `seconds` of them.
function(hashes out report seconds)
  string(JSON count LENGTH "${report}" stateHashes)
  if(NOT count EQUAL seconds)
    message(FATAL_ERROR "the report must carry ${seconds} state hashes, one a second: ${report}")
  endif()
  set(list "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON h GET "${report}" stateHashes ${i})
    list(APPEND list "${h}")
  endforeach()
  set(${out} "${list}" PARENT_SCOPE)
endfunction()

set(recording "${work}/arena.txt")
run(recorded --autoplay --scene "${DATA}/scenes/arena.json" --seconds 20 --seed 3 --record "${recording}")
hashes(recorded_hashes "${recorded}" 20)
file(READ "${recording}" text)
foreach(line "seed 3" "seconds 20" " stick " " button ")
  string(FIND "${text}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the recording must hold '${line}': ${text}")
  endif()
endforeach()
string(JSON kills GET "${recorded}" kills)
if(kills LESS 1)
  message(FATAL_ERROR "the driver must fight in the recorded 20 s (no kill): ${recorded}")
endif()

run(replayed --replay "${recording}")
hashes(replayed_hashes "${replayed}" 20)
foreach(i RANGE 19)
  list(GET recorded_hashes ${i} a)
  list(GET replayed_hashes ${i} b)
  math(EXPR second "${i} + 1")
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "the replay went another way at second ${second}: recorded ${a}, replayed ${b}")
  endif()
endforeach()
string(JSON missed GET "${replayed}" replay eventsMissed)
if(NOT missed EQUAL 0)
  message(FATAL_ERROR "every recorded event must find its control in the replay: ${replayed}")
endif()

# Without the button touches the hero does not fight: the hashes part.
string(REGEX REPLACE "frame [0-9]+ button [^\n]*\n" "" unarmed "${text}")
file(WRITE "${work}/unarmed.txt" "${unarmed}")
run(unarmed_report --replay "${work}/unarmed.txt")
hashes(unarmed_hashes "${unarmed_report}" 20)
if(unarmed_hashes STREQUAL recorded_hashes)
  message(FATAL_ERROR "the state hash must tell a fight from a walk: ${unarmed_report}")
endif()

# A script a person writes: three lines push the stick up for 3 s. The hero walks, so the last
# hash is not that of standing still; the same script gives the same hashes twice.
file(WRITE "${work}/walk.txt" "scene ${DATA}/scenes/arena.json\nseconds 3\nframe 0 stick 0 1\n")
file(WRITE "${work}/stand.txt" "scene ${DATA}/scenes/arena.json\nseconds 3\n")
run(walk --replay "${work}/walk.txt")
run(walk_again --replay "${work}/walk.txt")
run(stand --replay "${work}/stand.txt")
hashes(walk_hashes "${walk}" 3)
hashes(walk_again_hashes "${walk_again}" 3)
hashes(stand_hashes "${stand}" 3)
if(NOT walk_hashes STREQUAL walk_again_hashes)
  message(FATAL_ERROR "the same script must replay the same way: ${walk_hashes} vs ${walk_again_hashes}")
endif()
list(GET walk_hashes 2 walked)
list(GET stand_hashes 2 stood)
if(walked STREQUAL stood)
  message(FATAL_ERROR "the pushed stick must move the hero: ${walk}")
endif()

# A key reaches the game as the keyboard's does: S rolls the hero forward.
file(WRITE "${work}/roll.txt" "scene ${DATA}/scenes/arena.json\nseconds 3\nframe 10 key S down\nframe 11 key S up\n")
run(roll --replay "${work}/roll.txt")
hashes(roll_hashes "${roll}" 3)
list(GET roll_hashes 0 rolled)
list(GET stand_hashes 0 stood)
if(rolled STREQUAL stood)
  message(FATAL_ERROR "the replayed key must roll the hero: ${roll}")
endif()

# A bad line is refused with its number; nothing runs.
file(WRITE "${work}/bad.txt" "scene arena\nframe 10 stick 0 1\nframe 5 key A down\n")
execute_process(COMMAND "${VELMORA}" --headless --replay "${work}/bad.txt" --save-dir "${work}/save-bad" --data-dir "${DATA}"
  OUTPUT_VARIABLE report RESULT_VARIABLE status ERROR_VARIABLE log)
if(NOT status EQUAL 1 OR NOT report MATCHES "line 3")
  message(FATAL_ERROR "a script whose frames go back must be refused at line 3 with status 1, got ${status}: ${report}")
endif()

foreach(bad "--replay;${work}/walk.txt" "--headless;--replay;${work}/walk.txt;--autoplay"
            "--headless;--record;${work}/a.txt;--replay;${work}/walk.txt")
  execute_process(COMMAND "${VELMORA}" ${bad} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 2 OR NOT err MATCHES "usage:")
    message(FATAL_ERROR "velmora ${bad} must print usage and exit 2, got ${status}: ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE "${work}")
