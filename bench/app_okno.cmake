# The two days in the window need the scripted dispatcher, which lives with the tests.
if(TARGET app_ui AND TARGET dyspozytor)
  lumo_bench(app_okno DEPENDS app_ui lumo_dane dyspozytor)
  target_include_directories(app_okno PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endif()
