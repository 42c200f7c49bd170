# The week needs the scripted dispatcher, which lives with the tests.
if(TARGET dyspozytor)
  lumo_bench(app_tydzien_zapisy DEPENDS dyspozytor)
  target_include_directories(app_tydzien_zapisy PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endif()
