# The day needs the scripted dispatcher, which lives with the tests.
if(TARGET dyspozytor)
  lumo_bench(app_dzien DEPENDS dyspozytor)
  target_include_directories(app_dzien PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endif()
