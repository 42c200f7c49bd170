lumo_bench(posts_przejazd DEPENDS interlocking posts panel platform)
