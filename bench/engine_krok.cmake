lumo_bench(engine_krok DEPENDS engine)
