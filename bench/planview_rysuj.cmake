if(TARGET platform_qt)
  lumo_bench(planview_rysuj DEPENDS planview platform_qt)
endif()
