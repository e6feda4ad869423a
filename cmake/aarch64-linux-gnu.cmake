# Cross-builds for 64-bit ARM Linux on a Debian machine of another CPU, with Debian's
# g++-aarch64-linux-gnu and the arm64 libraries of the multiarch root (dpkg
# --add-architecture arm64). Programs built here, tests and build-time tools alike, run
# under qemu-aarch64 (Debian's qemu-user): CMake puts CMAKE_CROSSCOMPILING_EMULATOR in
# front of every test and custom command that runs a target built here.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Target programs run with the loader and C library of the multiarch root (libc6:arm64,
# which the arm64 Qt brings), beside every other arm64 library they link. The cross
# compiler's own copies under /usr/aarch64-linux-gnu (libc6-arm64-cross) can be of
# another version than the multiarch C library, and a program that mixes the two spins
# in its first pthread_create; they serve only where no multiarch loader is installed.
if(EXISTS /lib/ld-linux-aarch64.so.1)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
endif()

# Libraries, headers and packages of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# A cross-built Qt runs moc, rcc and uic of the build machine's Qt.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)
