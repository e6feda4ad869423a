# What the cross toolchains built on a static Qt of scripts/build-qt-* share: the Qt's
# folder and what a program built on it needs of the build machine.

# calc_cross_qt(VARIABLE SCRIPT): sets VARIABLE to the static Qt's folder, as given to
# CMake, else from the environment, else as scripts/SCRIPT --print says (empty until it is
# built). A static Qt's platform plugins are linked into each program, so their CMake
# targets must be there: Debian 13's qt6-base source leaves them out unless asked for (its
# patch enable_skip_plugins), as its shared Qt loads plugins at run time. And a
# cross-built Qt runs moc, rcc and uic of the build machine's Qt.
macro(calc_cross_qt VARIABLE SCRIPT)
  if(NOT ${VARIABLE})
    if(DEFINED ENV{${VARIABLE}})
      set(${VARIABLE} "$ENV{${VARIABLE}}")
    else()
      execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/${SCRIPT} --print
        OUTPUT_VARIABLE ${VARIABLE} OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
  endif()
  set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)
endmacro()
