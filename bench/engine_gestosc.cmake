lumo_bench(engine_gestosc DEPENDS engine)
