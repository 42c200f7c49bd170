lumo_bench(app_rozklad DEPENDS app_core)
