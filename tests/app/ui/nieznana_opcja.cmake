# An unknown option: lumo says so in its words on the standard error and ends with code 2.
execute_process(COMMAND ${PROGRAM} --nie-ma-takiej RESULT_VARIABLE kod OUTPUT_VARIABLE wyjscie
  ERROR_VARIABLE bledy)
if(NOT kod EQUAL 2)
  message(FATAL_ERROR "kod ${kod}, oczekiwano 2")
endif()
if(NOT wyjscie STREQUAL "" OR NOT bledy MATCHES "nieznana opcja „--nie-ma-takiej”")
  message(FATAL_ERROR "wyjście: '${wyjscie}', błędy: '${bledy}'")
endif()
