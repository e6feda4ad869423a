# Builds the web page's programs for WebAssembly with Debian's emscripten (Debian 13's
# 3.1.69) against a static, single-threaded Qt built from Debian's own qt6-base source by
# scripts/build-qt-wasm. Tests built here run under node: emscripten's own toolchain puts
# it in CMAKE_CROSSCOMPILING_EMULATOR.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The static Qt for WebAssembly (scripts/build-qt-wasm prints where it is).
include(${CMAKE_CURRENT_LIST_DIR}/CrossQt.cmake)
calc_cross_qt(CALC_QT_WASM build-qt-wasm)
list(APPEND CMAKE_FIND_ROOT_PATH ${CALC_QT_WASM})

# The programs' handlers may throw, and the dispatch shows the error: exceptions are
# caught (emscripten leaves catching out by default).
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# Qt's EGL lookup asks for an optional package that no browser build has.
set(CMAKE_DISABLE_FIND_PACKAGE_PlatformGraphics TRUE)

# Qt compares the emscripten of a program's build with its own through an SDK folder
# ($EMSDK), which Debian's emscripten has none of; scripts/build-qt-wasm builds the Qt
# with this same emscripten, so there is nothing to compare.
function(_qt_test_emscripten_version)
endfunction()
