if(TARGET platform_qt)
  # With the Qt front the benchmark also measures the view's copy of the picture to the screen.
  lumo_bench(panel_bench DEPENDS panel platform_qt)
  target_compile_definitions(panel_bench PRIVATE LUMO_PANEL_BENCH_QT)
else()
  lumo_bench(panel_bench DEPENDS panel)
endif()
