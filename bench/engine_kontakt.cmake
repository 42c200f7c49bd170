lumo_bench(engine_kontakt DEPENDS engine platform)
