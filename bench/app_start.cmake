if(TARGET app_ui)
  lumo_bench(app_start DEPENDS app_ui lumo_dane)
endif()
