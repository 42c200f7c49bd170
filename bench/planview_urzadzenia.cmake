if(TARGET platform_qt)
  lumo_bench(planview_urzadzenia DEPENDS planview platform_qt)
endif()
