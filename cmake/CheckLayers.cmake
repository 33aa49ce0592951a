# Checks every quoted #include under src/ against the layers of the code, and fails the build
# when any reaches up (or across), naming each with its file, line and the rule it breaks.
#   cmake -DSOURCE_DIR=<repo>/src [-DSTAMP=<file>] -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
#
# The layers, bottom first: "rank folder group". A file may include its own folder and any
# folder of a lower rank; folders of one rank see each other only when they share a group (the
# game's folders use each other; the renderer, beside them, sees none of them).
set(layers
  "0 platform/log"
  "0 platform/data"
  # Subsystems that need no scene.
  "1 platform/input"
  "1 platform/store"
  "2 platform/services"
  # The player's settings file: the display and the input bindings.
  "2 platform/settings"
  # The scene core: objects, behaviours, routines, time, the field registry and the loader.
  "3 platform/scene"
  # Subsystems on the scene core, each on the ones below it.
  "4 platform/ui"
  "4 platform/audio"
  "4 platform/effects"
  "4 platform/physics"
  "5 platform/visual"
  "5 platform/navigation"
  "6 platform/animation"
  # The engine's assembly: the engine, its behaviours' registration and its services.
  "7 platform/engine"
  # The game, and beside it the renderer, which reads the engine only.
  "8 state game"
  "8 hero game"
  "8 companion game"
  "8 enemies game"
  "8 bosses game"
  "8 combat_objects game"
  "8 levels game"
  "8 dialogue game"
  "8 render"
  # The program, and the game's registration that names every game folder.
  "9 app")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<the src folder>")
endif()

foreach(entry ${layers})
  string(REPLACE " " ";" fields "${entry}")
  list(GET fields 0 rank)
  list(GET fields 1 folder)
  list(LENGTH fields count)
  set(group "")
  if(count GREATER 2)
    list(GET fields 2 group)
  endif()
  set(rank_${folder} ${rank})
  set(group_${folder} "${group}")
  list(APPEND known ${folder})
endforeach()

# The layer folder of a path relative to src/: platform/<subsystem>, or the top folder.
function(layer_folder path out)
  string(REGEX MATCH "^platform/[^/]+/" found "${path}")
  if(NOT found)
    string(REGEX MATCH "^[^/]+/" found "${path}")
  endif()
  string(REGEX REPLACE "/$" "" found "${found}")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The line number of the first line of `file` that holds `text`.
function(line_of file text out)
  file(READ "${file}" content)
  string(FIND "${content}" "${text}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" ends "${before}")
  list(LENGTH ends n)
  math(EXPR n "${n} + 1")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
set(problems "")
foreach(source ${sources})
  layer_folder("${source}" from)
  if(NOT DEFINED rank_${from})
    list(APPEND problems "src/${source}: its folder '${from}' has no layer (add it to cmake/CheckLayers.cmake)")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
    set(why "")
    if(path MATCHES "(^|/)\\.\\.?(/|$)" OR path MATCHES "^/")
      set(why "a path with . or .. or from / reaches round the layers: name it from its root folder")
    elseif(NOT path MATCHES "/")
      set(why "name the header from its root folder (\"platform/scene/Scene.h\", \"hero/PlayerStatus.h\")")
    else()
      layer_folder("${path}" to)
      if(NOT DEFINED rank_${to})
        set(why "'${to}' is no folder of the layers")
      elseif(NOT to STREQUAL from)
        set(a ${rank_${from}})
        set(b ${rank_${to}})
        if(b GREATER a)
          set(why "${from} (layer ${a}) may not include ${to} (layer ${b}, above it)")
        elseif(b EQUAL a AND (group_${from} STREQUAL "" OR NOT group_${from} STREQUAL group_${to}))
          set(why "${from} and ${to} stand side by side on layer ${a} and may not include each other")
        endif()
      endif()
    endif()
    if(why)
      line_of("${SOURCE_DIR}/${source}" "${line}" at)
      list(APPEND problems "src/${source}:${at}: #include \"${path}\": ${why}")
    endif()
  endforeach()
endforeach()

# Quoted includes look in the including file's own folder first: a folder named like a root
# folder anywhere below src/ (src/render/state/) would let its neighbours reach across.
foreach(folder ${known})
  string(REGEX REPLACE "/.*" "" top "${folder}")
  list(APPEND tops ${top})
endforeach()
list(REMOVE_DUPLICATES tops)
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(folder ${folders})
  get_filename_component(name "${folder}" NAME)
  if(IS_DIRECTORY "${SOURCE_DIR}/${folder}" AND folder MATCHES "/" AND name IN_LIST tops)
    list(APPEND problems "src/${folder}: a folder below the top may not be named like a root folder")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "The layers are broken (bottom first: platform/log and data; input, store; "
                      "services; scene; ui, audio, effects, physics; visual, navigation; "
                      "animation; engine; the game folders and render; app):\n${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
