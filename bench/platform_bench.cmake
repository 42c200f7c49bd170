lumo_bench(platform_bench DEPENDS platform)
