lumo_bench(engine_bench DEPENDS engine)
