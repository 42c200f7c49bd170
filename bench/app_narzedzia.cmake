if(TARGET app_ui)
  lumo_bench(app_narzedzia DEPENDS app_ui lumo_dane)
endif()
