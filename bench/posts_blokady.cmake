lumo_bench(posts_blokady DEPENDS posts)
