# How a calculator program is built, installed and tested. Each program is its form unit
# (a library, so that the tests build the same window as the program), its stored form
# description and picture, the shared icon, and a start-up source.

# add_calculator(NAME MAIN): the program NAME from Unit1.cpp, Unit1.form, Schematic.pic
# and About.txt in the current folder, started by MAIN. Its launcher, metainfo, manual
# page and desktop icons are in desktop/.
function(add_calculator NAME MAIN)
  add_library(${NAME}_unit STATIC Unit1.cpp)
  target_link_libraries(${NAME}_unit PUBLIC vcl)
  # The picture's source stays built in for the scale factors other than 1, at which the
  # program draws it anew.
  qt_add_resources(${NAME}_unit ${NAME}_form PREFIX "/${NAME}" FILES Unit1.form Schematic.pic)
  # The name and description that --help and --version tell, under one name for every
  # program.
  qt_add_resources(${NAME}_unit ${NAME}_about PREFIX "/program" FILES About.txt)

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

  add_executable(${NAME} ${MAIN})
  target_link_libraries(${NAME} PRIVATE ${NAME}_unit)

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
  gtest_discover_tests(${NAME}_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS widgets ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=fr_FR.UTF-8")
endfunction()
