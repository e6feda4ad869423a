# How a calculator program is built, installed and tested. Each program is its form unit
# (a library, so that the tests build the same window as the program), its stored form
# description and picture, the shared icon, and a start-up source.

set(CALC_ICON ${PROJECT_SOURCE_DIR}/common/MAINICON.xpm)

# add_calculator(NAME MAIN): the program NAME from Unit1.cpp, Unit1.form, Schematic.pic
# and NAME.desktop in the current folder, started by MAIN.
function(add_calculator NAME MAIN)
  add_library(${NAME}_unit STATIC Unit1.cpp)
  target_link_libraries(${NAME}_unit PUBLIC vcl)
  qt_add_resources(${NAME}_unit ${NAME}_form PREFIX "/${NAME}" FILES Unit1.form Schematic.pic)
  # Both programs show the same image, built into each as MAINICON.
  set_source_files_properties(${CALC_ICON} PROPERTIES QT_RESOURCE_ALIAS MAINICON)
  qt_add_resources(${NAME}_unit ${NAME}_icon PREFIX "/" BASE ${PROJECT_SOURCE_DIR}/common
    FILES ${CALC_ICON})

  add_executable(${NAME} ${MAIN})
  target_link_libraries(${NAME} PRIVATE ${NAME}_unit)

  install(TARGETS ${NAME} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${NAME}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CALC_ICON}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${NAME}.xpm)
endfunction()

# add_calculator_tests(NAME SOURCE...): the widget and formula tests of program NAME, run
# on Qt's offscreen platform under a French locale.
function(add_calculator_tests NAME)
  add_executable(${NAME}_tests ${PROJECT_SOURCE_DIR}/vcl/tests/WidgetTestMain.cpp ${ARGN})
  target_link_libraries(${NAME}_tests PRIVATE ${NAME}_unit vcl_testing GTest::gtest)
  target_compile_definitions(${NAME}_tests PRIVATE
    SCHEMATIC_FILE="${CMAKE_CURRENT_SOURCE_DIR}/../Schematic.pic"
    MAINICON_FILE="${CALC_ICON}")
  gtest_discover_tests(${NAME}_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS widgets ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=fr_FR.UTF-8")
endfunction()
