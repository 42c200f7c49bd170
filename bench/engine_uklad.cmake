lumo_bench(engine_uklad DEPENDS engine)
