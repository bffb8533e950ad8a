# The event-log retrieval, its documents and the AC line and reset decoders; the retrieval runs
# against the simulator's protocol core in-process.
add_executable(logs_tests
  ${CMAKE_CURRENT_LIST_DIR}/log_document_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_retrieval_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_test_support.h
  ${CMAKE_CURRENT_LIST_DIR}/power_reset_events_test.cpp
)
target_link_libraries(logs_tests PRIVATE varno_test_support varno_sim_core)
gtest_discover_tests(logs_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120)

add_executable(logs_cli_e2e_tests ${CMAKE_CURRENT_LIST_DIR}/logs_cli_e2e_test.cpp)
target_link_libraries(logs_cli_e2e_tests PRIVATE varno_e2e_support varno_test_support)
add_dependencies(logs_cli_e2e_tests varno-cli varno-sim)
gtest_discover_tests(logs_cli_e2e_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 300)
