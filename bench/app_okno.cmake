if(TARGET app_ui)
  lumo_bench(app_okno DEPENDS app_ui lumo_dane)
endif()
