if(TARGET platform_qt)
  lumo_bench(platform_obrazy DEPENDS platform_qt)
endif()
