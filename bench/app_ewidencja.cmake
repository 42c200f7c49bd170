lumo_bench(app_ewidencja DEPENDS app_core)
