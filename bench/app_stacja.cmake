lumo_bench(app_stacja DEPENDS app_core)
