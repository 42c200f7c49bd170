# The load check needs the test support's harness, safety monitor and state map; a program of its
# own, run by bench/proby_wczytania.sh over many processes.
if(TARGET dyspozytor)
  add_executable(proby_wczytania ${CMAKE_CURRENT_SOURCE_DIR}/proby_wczytania.cpp)
  target_include_directories(proby_wczytania PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(proby_wczytania PRIVATE dyspozytor)
  target_compile_definitions(proby_wczytania PRIVATE LUMO_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
endif()
