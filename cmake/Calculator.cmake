# How a calculator program is built, installed and tested. Each program is its
# calculation core (standard C++ alone), its form unit (a library, so that the tests
# build the same window as the program), its stored form description and picture, the
# shared icon, and a start-up source.

# add_gtests(TARGET LABEL [VAR=VALUE...]): every test of the GoogleTest binary TARGET as
# a CTest test of its own process, and the whole binary once more in one process in a
# shuffled order (the seed is printed), so that a test which depends on what an earlier
# one left behind fails. The environment applies to both.
function(add_gtests TARGET LABEL)
  set(environment)
  if(ARGN)
    # One list element holding the whole environment, its separators escaped.
    string(REPLACE ";" "\\;" variables "${ARGN}")
    set(environment ENVIRONMENT "${variables}")
  endif()
  # Listing the tests runs the binary, which under an emulator (Wine, qemu) takes longer
  # than GoogleTest's default 5 s when the machine is busy.
  gtest_discover_tests(${TARGET} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ${CALC_WINE_FIXTURE} LABELS ${LABEL} ${environment})
  add_test(NAME ${TARGET}_shuffled COMMAND ${TARGET} --gtest_shuffle --gtest_brief=1)
  set_tests_properties(${TARGET}_shuffled PROPERTIES LABELS ${LABEL} ${environment} ${CALC_WINE_FIXTURE})
endfunction()

# add_calculator_core(NAME): NAME_core from Core.cpp in the current folder, the program's
# formulas and tables, which build without Qt on any CPU.
function(add_calculator_core NAME)
  add_library(${NAME}_core STATIC Core.cpp)
  target_include_directories(${NAME}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${NAME}_core PUBLIC vcl_numbers)
endfunction()

# add_shown_results(NAME): NAME_shown_results from tests/ShownResults.cpp, what the
# window must show for the inputs it shows, from the core: the end-to-end fuzz of the
# accessibility interfaces checks the window against it (e2e/).
function(add_shown_results NAME)
  add_executable(${NAME}_shown_results ShownResults.cpp)
  target_include_directories(${NAME}_shown_results PRIVATE ${PROJECT_SOURCE_DIR}/vcl/tests)
  target_link_libraries(${NAME}_shown_results PRIVATE ${NAME}_core)
endfunction()

# add_calculator_core_tests(NAME SOURCE...): the pure tests of NAME's core.
function(add_calculator_core_tests NAME)
  add_executable(${NAME}_core_tests ${ARGN})
  target_link_libraries(${NAME}_core_tests PRIVATE ${NAME}_core GTest::gtest_main)
  add_gtests(${NAME}_core_tests pure)
endfunction()

# add_calculator(NAME MAIN): the program NAME from Unit1.h, Unit1.cpp, Unit1.form, Schematic.pic
# and About.txt in the current folder, started by MAIN. Its launcher, metainfo, manual
# page and desktop icons are in desktop/.
function(add_calculator NAME MAIN)
  add_library(${NAME}_unit STATIC Unit1.cpp)
  target_include_directories(${NAME}_unit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  vcl_add_form_class(${NAME}_unit Unit1 "/${NAME}")
  target_link_libraries(${NAME}_unit PUBLIC ${NAME}_core vcl)
  # The picture's source stays built in for the scale factors other than 1, at which the
  # program draws it anew. Both are stored as they are: the form is read at every start,
  # and unpacking it would bring in a decompressor's code and buffers for a few kilobytes.
  qt_add_resources(${NAME}_unit ${NAME}_form PREFIX "/${NAME}" OPTIONS --no-compress
    FILES Unit1.form Schematic.pic)
  # The name and description that --help and --version tell, and the id of the program's
  # launcher, which its window gives the desktop, under one name for every program.
  set(desktop_id ${CMAKE_CURRENT_BINARY_DIR}/DesktopId.txt)
  file(CONFIGURE OUTPUT ${desktop_id} CONTENT "${CALC_APP_ID_PREFIX}.${NAME}\n")
  set_source_files_properties(${desktop_id} PROPERTIES QT_RESOURCE_ALIAS DesktopId.txt)
  qt_add_resources(${NAME}_unit ${NAME}_about PREFIX "/program" FILES About.txt ${desktop_id})

  # The schematic as pixels, rendered by the build, under the name the form gives it; and
  # the icon from its XPM text. They register themselves as built-in images from static
  # objects, so their object files go into every program and test that links the unit.
  set(schematic ${CMAKE_CURRENT_BINARY_DIR}/Schematic.pic.cpp)
  add_custom_command(OUTPUT ${schematic}
    COMMAND picture_render ${CMAKE_CURRENT_SOURCE_DIR}/Schematic.pic ":/${NAME}/Schematic.pic"
      ${schematic}
    DEPENDS picture_render Schematic.pic
    COMMENT "Rendering the ${NAME} schematic" VERBATIM)
  add_library(${NAME}_images OBJECT ${schematic} ${PROJECT_SOURCE_DIR}/common/MainIcon.cpp)
  target_include_directories(${NAME}_images PRIVATE ${PROJECT_SOURCE_DIR}/common)
  target_link_libraries(${NAME}_images PRIVATE vcl)
  target_link_libraries(${NAME}_unit INTERFACE $<TARGET_OBJECTS:${NAME}_images>)
  add_dependencies(${NAME}_unit ${NAME}_images)
  # The icon's other sizes, as pixels, where the build renders the desktop icons (desktop/).
  if(TARGET calc_window_icons)
    target_link_libraries(${NAME}_unit INTERFACE $<TARGET_OBJECTS:calc_window_icons>)
    add_dependencies(${NAME}_unit calc_window_icons)
  endif()

  add_executable(${NAME} ${MAIN})
  target_link_libraries(${NAME} PRIVATE ${NAME}_unit)
  if(WIN32)
    add_windows_resources(${NAME})
  endif()
  # In the browser: Qt's link options for a page (its JavaScript bindings, the loader).
  if(EMSCRIPTEN)
    qt_finalize_target(${NAME})
  endif()

  install(TARGETS ${NAME} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# add_calculator_tests(NAME SOURCE...): the widget and formula tests of program NAME, run
# on Qt's offscreen platform under a French locale.
function(add_calculator_tests NAME)
  add_executable(${NAME}_tests ${PROJECT_SOURCE_DIR}/vcl/tests/WidgetTestMain.cpp
    ${PROJECT_SOURCE_DIR}/vcl/tests/BuiltInImagesTest.cpp ${ARGN})
  target_link_libraries(${NAME}_tests PRIVATE ${NAME}_unit vcl_testing GTest::gtest)
  target_compile_definitions(${NAME}_tests PRIVATE
    SCHEMATIC_FILE="${CMAKE_CURRENT_SOURCE_DIR}/../Schematic.pic"
    SCHEMATIC_NAME=":/${NAME}/Schematic.pic")
  add_gtests(${NAME}_tests widgets QT_QPA_PLATFORM=offscreen LANG=fr_FR.UTF-8)
endfunction()

# add_windows_resources(NAME): the Windows program NAME.exe of the graphical subsystem (no
# console window from Explorer; the class library writes --help and --version to the
# console that started it), with its icon, manifest and version resource (windows/).
function(add_windows_resources NAME)
  set_target_properties(${NAME} PROPERTIES WIN32_EXECUTABLE ON)
  # The French description, from the program's launcher: one source for both systems.
  file(STRINGS ${PROJECT_SOURCE_DIR}/desktop/${CALC_APP_ID_PREFIX}.${NAME}.desktop generic
    ENCODING UTF-8 REGEX "^GenericName\\[fr\\]=")
  string(REGEX REPLACE "^GenericName\\[fr\\]=" "" generic "${generic}")
  string(SUBSTRING ${NAME} 0 1 first)
  string(TOUPPER ${first} first)
  string(SUBSTRING ${NAME} 1 -1 rest)
  set(DESCRIPTION "${first}${rest} – ${generic}")
  set(ID ${CALC_APP_ID_PREFIX}.${NAME})
  set(VERSION ${PROJECT_VERSION})
  set(VERSION4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
  set(VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0)
  set(COMPANY "Les développeurs de CALCUL DE COMPOSANTS")
  set(COPYRIGHT "© ${CALC_COPYRIGHT_YEAR} les développeurs de CALCUL DE COMPOSANTS, licence MIT")
  set(MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/windows/Program.manifest.in ${MANIFEST} @ONLY)
  get_property(ico GLOBAL PROPERTY CALC_WINDOWS_ICON)
  set(ICON "")
  if(ico)
    set(ICON "MAINICON ICON \"${ico}\"")
    set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.rc APPEND PROPERTY OBJECT_DEPENDS ${ico})
    add_dependencies(${NAME} windows_icon)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/windows/Program.rc.in ${NAME}.rc @ONLY)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.rc APPEND PROPERTY OBJECT_DEPENDS
    ${MANIFEST})
  target_sources(${NAME} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.rc)
endfunction()

