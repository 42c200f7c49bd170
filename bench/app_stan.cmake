# The busy station comes from the scripted dispatcher, which lives with the tests.
if(TARGET dyspozytor)
  lumo_bench(app_stan DEPENDS dyspozytor)
  target_include_directories(app_stan PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endif()
