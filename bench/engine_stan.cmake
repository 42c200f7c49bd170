lumo_bench(engine_stan DEPENDS engine)
