# Third-party libraries, all from Debian packages installed by scripts/setup.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)

# Only Bullet's collision world is used: no dynamics. Debian's libraries by default; with
# QUINTARA_BULLET_SOURCE (Debian's source of the same version, unpacked by scripts/bullet_source.sh)
# its collision and maths libraries are compiled here instead, with the project's flags: Debian's
# arm64 build fuses multiply-adds, and so answers an ulp away from x86-64 now and then.
set(QUINTARA_BULLET_SOURCE "" CACHE PATH "Bullet's source tree, to build Bullet with the project's flags")
add_library(quintara_bullet INTERFACE)
if(QUINTARA_BULLET_SOURCE)
  set(_bt_src "${QUINTARA_BULLET_SOURCE}/src")
  file(GLOB_RECURSE _bt_linear_math CONFIGURE_DEPENDS ${_bt_src}/LinearMath/*.cpp)
  file(GLOB_RECURSE _bt_collision CONFIGURE_DEPENDS ${_bt_src}/BulletCollision/*.cpp)
  if(NOT _bt_linear_math OR NOT _bt_collision)
    message(FATAL_ERROR "QUINTARA_BULLET_SOURCE '${QUINTARA_BULLET_SOURCE}' holds no Bullet source "
      "(scripts/bullet_source.sh unpacks it)")
  endif()
  add_library(quintara_bullet_linear_math STATIC ${_bt_linear_math})
  add_library(quintara_bullet_collision STATIC ${_bt_collision})
  target_include_directories(quintara_bullet_linear_math SYSTEM PUBLIC ${_bt_src})
  target_link_libraries(quintara_bullet_collision PUBLIC quintara_bullet_linear_math)
  target_link_libraries(quintara_bullet INTERFACE quintara_bullet_collision)
  set(_bt_include_dirs ${_bt_src})
  set(_bt_origin "the source in ${QUINTARA_BULLET_SOURCE}")
else()
  pkg_check_modules(BULLET_PC REQUIRED bullet)
  target_include_directories(quintara_bullet SYSTEM INTERFACE ${BULLET_PC_INCLUDE_DIRS})
  target_link_libraries(quintara_bullet INTERFACE BulletCollision LinearMath)
  set(_bt_include_dirs ${BULLET_PC_INCLUDE_DIRS})
  set(_bt_origin "pkg-config ${BULLET_PC_VERSION}")
endif()

# The collision world works on btDbvtBroadphase's trees, stage lists and tree nodes directly
# (engine/physics/collision_world.cpp, engine/physics/tree_balancer.cpp), which Bullet keeps no
# promise about. They were checked against these versions (BT_BULLET_VERSION); any other fails
# here, so that an upgrade is checked before it is built.
set(QUINTARA_BULLET_CHECKED_VERSIONS 324)
set(_bt_scalar "")
foreach(dir IN LISTS _bt_include_dirs)
  if(EXISTS "${dir}/LinearMath/btScalar.h")
    set(_bt_scalar "${dir}/LinearMath/btScalar.h")
    break()
  endif()
endforeach()
if(NOT _bt_scalar)
  message(FATAL_ERROR "Bullet: LinearMath/btScalar.h not found in '${_bt_include_dirs}'; its version cannot be checked")
endif()
file(STRINGS "${_bt_scalar}" _bt_version REGEX "^#define BT_BULLET_VERSION [0-9]+")
string(REGEX REPLACE "^#define BT_BULLET_VERSION ([0-9]+).*" "\\1" _bt_version "${_bt_version}")
if(NOT _bt_version IN_LIST QUINTARA_BULLET_CHECKED_VERSIONS)
  message(FATAL_ERROR "Bullet ${_bt_version} (from ${_bt_scalar}, ${_bt_origin}) is not a "
    "version the collision world was checked against (${QUINTARA_BULLET_CHECKED_VERSIONS}). "
    "engine/physics/collision_world.cpp and engine/physics/tree_balancer.cpp reach into btDbvtBroadphase and "
    "btDbvt: check them against this version, then add it to QUINTARA_BULLET_CHECKED_VERSIONS in "
    "cmake/Dependencies.cmake.")
endif()

if(QUINTARA_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(QUINTARA_BUILD_TESTS OR QUINTARA_BUILD_BENCH)
  # The tests' HTTPS server (the benchmarks download from it too) and the certificates made for it.
  find_package(OpenSSL REQUIRED)
endif()
if(QUINTARA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
