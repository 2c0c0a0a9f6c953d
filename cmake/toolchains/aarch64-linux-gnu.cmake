# Cross build for 64-bit Arm Linux (a phone's processor) with Debian's cross toolchain and the
# `:arm64` development packages of its multiarch layout (`scripts/setup.sh arm64` installs them).
# The built programs run here under qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries and CMake packages come from the arm64 multiarch folders (/usr/lib/aarch64-linux-gnu),
# found through pkg-config's cross wrapper, which reads only the arm64 .pc files.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# No -L: the emulated programs load the arm64 libraries installed on this machine (libc6:arm64 and
# the rest) through /lib/ld-linux-aarch64.so.1, as an arm64 machine would. `-L /usr/aarch64-linux-gnu`
# takes the loader from the cross toolchain's copy of glibc (another Debian build, 2.36-8cross1 on
# bookworm) while libc.so.6 still comes from libc6:arm64, found through /etc/ld.so.cache; libc
# reaches into the loader's private state (the thread stacks' list and lock among it) by the
# layout of its own build, so every pthread_create spins in user space before it maps the new
# thread's stack.
# An absolute path, since the tests also start the built game through it (execve reads no PATH).
find_program(QUINTARA_QEMU_AARCH64 qemu-aarch64)
if(QUINTARA_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${QUINTARA_QEMU_AARCH64}")
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
endif()

# The JNI parts build against the arm64 JDK that `scripts/setup.sh arm64` unpacks into the build
# folder (never installed over the host's), and the tests run its `java` under the emulator; the
# host's JDK builds the jars, which are the same on every processor.
set(QUINTARA_TARGET_JDK "${CMAKE_CURRENT_LIST_DIR}/../../build/arm64-jdk/home" CACHE PATH "The arm64 JDK")
get_filename_component(QUINTARA_TARGET_JDK "${QUINTARA_TARGET_JDK}" ABSOLUTE)
set(JAVA_INCLUDE_PATH "${QUINTARA_TARGET_JDK}/include" CACHE PATH "")
set(JAVA_INCLUDE_PATH2 "${QUINTARA_TARGET_JDK}/include/linux" CACHE PATH "")
set(JAVA_JVM_LIBRARY "${QUINTARA_TARGET_JDK}/lib/server/libjvm.so" CACHE FILEPATH "")
