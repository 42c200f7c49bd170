lumo_bench(sound_bench DEPENDS sound)
