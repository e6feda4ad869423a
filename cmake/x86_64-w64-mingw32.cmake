# Cross-builds for 64-bit Windows on a Debian machine, with Debian's mingw-w64 (the
# -posix compilers, whose C++ threads are those of winpthreads) against a static Qt built
# from Debian's own qt6-base source by scripts/build-qt-mingw. Programs built here, tests
# and build-time tools alike, run under Wine: CMake puts CMAKE_CROSSCOMPILING_EMULATOR in
# front of every test and custom command that runs a target built here.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Every program is one file: the C and C++ run times and winpthreads linked in, so that
# neither a Windows user nor Wine needs a DLL of the compiler's. The link time is not
# written into the programs, so that the same commit builds the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# The Wine in front of every program built here; scripts/wine-run gives it a prefix of
# the build tree's own and keeps its wineserver running between programs.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)

# The static Qt for MinGW (scripts/build-qt-mingw prints where it is), the GoogleTest built
# for MinGW beside it, and the mingw-w64 root; programs of the build machine.
include(${CMAKE_CURRENT_LIST_DIR}/CrossQt.cmake)
calc_cross_qt(CALC_QT_MINGW build-qt-mingw)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CALC_QT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
