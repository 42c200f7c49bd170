# The matrix of runs needs the scripted dispatcher, which lives with the tests; a program of its
# own (it forks one process a run), not a Google Benchmark.
if(TARGET dyspozytor)
  add_executable(app_macierz ${CMAKE_CURRENT_SOURCE_DIR}/app_macierz.cpp)
  target_include_directories(app_macierz PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(app_macierz PRIVATE dyspozytor)
  target_compile_definitions(app_macierz PRIVATE LUMO_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
endif()
