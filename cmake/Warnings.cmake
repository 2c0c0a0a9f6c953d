# Compiler warnings and the helpers that make one library or test binary per source tree.

# Warnings are errors in our own code; third-party headers are included as system headers.
function(quintara_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough -Wno-missing-field-initializers -Werror)
endfunction()

# quintara_library(target dir deps...): sources are picked up by folder, so adding a file needs no
# edit here; a folder with no sources yet gives an interface library with the same dependencies.
function(quintara_library target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARGN})
    quintara_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# quintara_test_binary(target SOURCES files... LINK libs... [LABEL label]): one gtest binary, each
# of its tests registered with CTest (under the label, if one is given).
function(quintara_test_binary target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "SOURCES;LINK")
  add_executable(${target} ${arg_SOURCES})
  quintara_warnings(${target})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${arg_LINK} GTest::gtest GTest::gmock GTest::gtest_main)
  # A cross build's tests run under the emulator (CTest puts it before each test binary); the
  # binaries learn of it too, for the programs they start (tests/support/emulation.h).
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 emulator)
    target_compile_definitions(${target} PRIVATE QUINTARA_EMULATOR="${emulator}")
  endif()
  set(properties TIMEOUT 300)
  if(arg_LABEL)
    list(APPEND properties LABELS ${arg_LABEL})
  endif()
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# One test binary per source tree (engine, platform, game). Tests that make a binary of their own
# (one JVM per process; a local HTTPS server) are left out by QUINTARA_OWN_PROCESS_TESTS, a regular
# expression of paths.
function(quintara_tests target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(QUINTARA_OWN_PROCESS_TESTS)
    list(FILTER sources EXCLUDE REGEX "${QUINTARA_OWN_PROCESS_TESTS}")
  endif()
  if(sources)
    quintara_test_binary(${target} SOURCES ${sources} LINK ${ARGN})
  endif()
endfunction()
