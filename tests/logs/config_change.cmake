# The configuration change decoders' and log's tests, an executable of their own. Included by
# this folder's CMakeLists.txt.
add_executable(config_change_tests ${CMAKE_CURRENT_LIST_DIR}/config_change_test.cpp)
target_link_libraries(config_change_tests PRIVATE varno_test_support)
gtest_discover_tests(config_change_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120)

# varno-cli logs cf against varno-sim.
add_executable(config_change_cli_e2e_tests ${CMAKE_CURRENT_LIST_DIR}/config_change_cli_e2e_test.cpp)
target_link_libraries(config_change_cli_e2e_tests PRIVATE varno_e2e_support varno_test_support)
add_dependencies(config_change_cli_e2e_tests varno-cli varno-sim)
gtest_discover_tests(config_change_cli_e2e_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 300)
