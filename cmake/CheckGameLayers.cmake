# Fails when a file of a game folder includes a header of a folder above its own, other than the
# named upward dependencies below, or when one of those no longer holds (the list says what is
# true). The README's "The game's folders" gives the same order and why each of them stays.
# Run as a test: cmake -DGAME_DIR=<game folder> -P CheckGameLayers.cmake
cmake_minimum_required(VERSION 3.25)

# From the bottom up: a folder includes its own and those before it.
set(_layers foundation texts settings sound app services core ui gifts characters scenes replay autoplay)
# "including file -> included header": components that call up by name.
set(_upward
  "settings/player_settings.h -> core/colour_vision.h"
  "core/game_manager.cpp -> characters/character_manager.h"
  "core/game_manager.cpp -> ui/ui_manager.h"
  "core/player_controller.cpp -> characters/character_manager.h"
  "services/ads_controller.cpp -> core/game_values.h"
  "services/ads_controller.cpp -> ui/ui_manager.h"
  "services/leaderboards_manager.cpp -> core/score_manager.h"
  "ui/ui_manager.cpp -> gifts/daily_reward_controller.h")

set(_broken "")
set(_seen "")
file(GLOB _folders LIST_DIRECTORIES true RELATIVE ${GAME_DIR} ${GAME_DIR}/*)
foreach(_folder ${_folders})
  if(IS_DIRECTORY ${GAME_DIR}/${_folder} AND NOT _folder IN_LIST _layers)
    list(APPEND _broken "game/${_folder} has no place in the order of the game's folders")
  endif()
endforeach()

file(GLOB_RECURSE _files RELATIVE ${GAME_DIR} ${GAME_DIR}/*.h ${GAME_DIR}/*.cpp)
foreach(_file ${_files})
  string(REGEX MATCH "^[^/]+" _own ${_file})
  list(FIND _layers ${_own} _ownRank)
  if(_ownRank LESS 0)
    continue()
  endif()
  file(STRINGS ${GAME_DIR}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/")
  foreach(_line ${_includes})
    string(REGEX REPLACE "^[^\"]*\"game/([^\"]+)\".*$" "\\1" _header "${_line}")
    string(REGEX MATCH "^[^/]+" _other ${_header})
    list(FIND _layers ${_other} _otherRank)
    if(_otherRank LESS_EQUAL _ownRank)
      continue()
    endif()
    set(_edge "${_file} -> ${_header}")
    if(_edge IN_LIST _upward)
      list(APPEND _seen "${_edge}")
    else()
      list(APPEND _broken "game/${_file} includes game/${_header}, a folder above its own")
    endif()
  endforeach()
endforeach()

foreach(_edge ${_upward})
  if(NOT _edge IN_LIST _seen)
    list(APPEND _broken "the upward dependency \"${_edge}\" no longer holds: take it off the list and the README")
  endif()
endforeach()

if(_broken)
  list(JOIN _broken "\n  " _text)
  message(FATAL_ERROR "the game's folders out of order:\n  ${_text}")
endif()
