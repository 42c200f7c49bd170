lumo_bench(posts_droznik DEPENDS posts)
