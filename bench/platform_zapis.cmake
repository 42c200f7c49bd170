lumo_bench(platform_zapis DEPENDS platform)
