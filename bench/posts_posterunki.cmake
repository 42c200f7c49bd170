lumo_bench(posts_posterunki DEPENDS posts)
