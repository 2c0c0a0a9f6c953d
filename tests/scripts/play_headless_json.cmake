# `./scripts/play.sh --headless ...` as the README pipes it: its standard output is the summary's
# one JSON line and nothing else; what the set-up and the build say goes to standard error.
#   cmake -DREPO=<source folder> -DDATA=<empty folder> -P play_headless_json.cmake
file(REMOVE_RECURSE ${DATA})
execute_process(
  COMMAND ${REPO}/scripts/play.sh --headless --autoplay --seconds 5 --seed 3 --quiet --data-dir ${DATA}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "play.sh exited with ${status}:\n${err}")
endif()
string(REGEX MATCHALL "\n" newlines "${out}")
list(LENGTH newlines lines)
if(NOT lines EQUAL 1 OR NOT out MATCHES "\n$")
  message(FATAL_ERROR "stdout holds ${lines} line ends, not one JSON line:\n${out}")
endif()
string(JSON score ERROR_VARIABLE invalid GET "${out}" score)
if(invalid)
  message(FATAL_ERROR "stdout is not a JSON summary with a score (${invalid}):\n${out}")
endif()
message(STATUS "one JSON line, score ${score}")
