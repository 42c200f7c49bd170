# The interlocking's trials need the test support's harness and safety monitor.
if(TARGET dyspozytor)
  lumo_bench(zaleznosci_proby DEPENDS dyspozytor)
  target_include_directories(zaleznosci_proby PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endif()
