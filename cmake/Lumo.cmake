# Shared compile settings and helpers for lumo's targets.

set(LUMO_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-sign-compare)

# lumo_core_library(<target> [DEPENDS <targets>...])
# A GUI-free library made of every .cpp in the calling folder. It must never link Qt.
function(lumo_core_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${LUMO_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# lumo_test(<name> [DEPENDS <targets>...] [QT])
# A GoogleTest executable made of every .cpp in the calling folder of tests/.
# QT tests get their own main (tests/QtTestMain.cpp) that makes a QGuiApplication on the
# offscreen platform.
function(lumo_test name)
  cmake_parse_arguments(ARG "QT" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_QT)
    add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/QtTestMain.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest Qt6::Widgets)
  else()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${LUMO_WARNINGS})
  target_compile_definitions(${name} PRIVATE LUMO_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  # Labelled with the program's name, so a run can take some programs alone (ctest -L).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name})
endfunction()
