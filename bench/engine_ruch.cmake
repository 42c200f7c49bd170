lumo_bench(engine_ruch DEPENDS engine)
