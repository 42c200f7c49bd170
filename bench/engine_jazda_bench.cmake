lumo_bench(engine_jazda_bench DEPENDS engine)
