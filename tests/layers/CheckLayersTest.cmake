# Runs CheckLayers.cmake, with the game's and the engine's ladders, over small trees made here,
# so that the check can neither pass by looking at nothing nor miss a cycle.
#   cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

# check_tree(NAME PASS|FAIL "<expected text>" "<file>=<include>,<include>" ...):
# writes the files of the tree WORK/NAME, each with its #include lines, runs the
# check over it and wants its verdict and the expected text in what it says.
function(check_tree name verdict expected)
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  foreach(spec IN LISTS ARGN)
    string(FIND "${spec}" "=" split)
    string(SUBSTRING "${spec}" 0 ${split} file)
    math(EXPR split "${split} + 1")
    string(SUBSTRING "${spec}" ${split} -1 includes)
    string(REPLACE "," ";" includes "${includes}")
    set(text "")
    foreach(include IN LISTS includes)
      string(APPEND text "#include \"${include}\"\n")
    endforeach()
    file(WRITE "${root}/${file}" "${text}")
  endforeach()

  execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${root}" "-DTREE=${tree}" -P "${CHECK}" RESULT_VARIABLE result
                  OUTPUT_VARIABLE said ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${said}")
  if(verdict STREQUAL "PASS" AND NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: the check rejected a tree that keeps the ladder:\n${said}")
  elseif(verdict STREQUAL "FAIL" AND result EQUAL 0)
    message(FATAL_ERROR "${name}: the check passed a tree that breaks the ladder:\n${said}")
  endif()
  string(FIND "${flat}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the check did not say \"${expected}\":\n${said}")
  endif()
endfunction()

if(NOT DEFINED CHECK OR NOT DEFINED WORK)
  message(FATAL_ERROR "CheckLayersTest: give -DCHECK=<CheckLayers.cmake> and -DWORK=<scratch folder>")
endif()

set(tree game)
# Downward includes only, with engine, system and local includes that are not game folders.
check_tree(ladder PASS "11 folders, 5 links between them, no cycle"
  "base/A.h=engine/core/Engine.h,vector"
  "records/R.h=engine/core/Math.h"
  "ads/native/N.cpp=base/A.h,Local.h"
  "frame/B.cpp=base/A.h,ads/native/N.h,records/R.h"
  "localization/L.h=" "audio/S.h=" "model/M.h=" "pages/P.h=" "lists/I.h=" "start/U.h="
  "app/main.cpp=frame/B.h")
check_tree(cycle FAIL "cycle: frame -> pages -> lists -> frame frame/B.cpp includes \"pages/P.h\" pages/P.cpp includes \"lists/L.h\" lists/L.cpp includes \"frame/B.h\""
  "frame/B.cpp=pages/P.h"
  "pages/P.cpp=lists/L.h"
  "lists/L.cpp=frame/B.h")
check_tree(upward FAIL "base includes audio, which the ladder places above it: base/A.cpp includes \"audio/S.h\""
  "base/A.cpp=audio/S.h"
  "audio/S.h=")
check_tree(beside FAIL "ads includes localization, which the ladder places beside it"
  "ads/G.cpp=localization/L.h"
  "localization/L.h=base/A.h")
check_tree(unplaced FAIL "games/nails is not on the ladder"
  "games/nails/Nails.cpp=frame/B.h"
  "frame/B.h=")

set(tree engine)
# The engine's check looks at the engine only, and game folders are no concern of it.
check_tree(engine_ladder PASS "The engine's folders keep their ladder: 4 folders, 5 links between them, no cycle"
  "engine/core/Scene.h=vector"
  "engine/render/Sprite.h=engine/core/Scene.h"
  "engine/content/Store.cpp=engine/render/Sprite.h,engine/core/ComponentRegistry.h"
  "engine/ui/Button.cpp=engine/render/Sprite.h,engine/core/Scene.h,frame/B.h"
  "frame/B.cpp=engine/ui/Button.h")
check_tree(engine_cycle FAIL "cycle: engine/content -> engine/render -> engine/content"
  "engine/content/Store.cpp=engine/render/Sprite.h"
  "engine/render/Components.cpp=engine/content/ComponentRegistry.h")
check_tree(engine_unplaced FAIL "engine/net is not on the ladder"
  "engine/net/Socket.cpp=engine/core/Log.h"
  "engine/core/Log.h=")
message(STATUS "CheckLayers passes a ladder and rejects a cycle, an upward and a sideways include, and an unplaced folder, in the game and in the engine")
