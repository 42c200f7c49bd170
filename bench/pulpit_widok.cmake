if(TARGET app_ui)
  lumo_bench(pulpit_widok DEPENDS app_ui)
endif()
