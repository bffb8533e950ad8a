# The CMU and ATC CMU previous fail decoders' tests, an executable of their own. Included by
# this folder's CMakeLists.txt.
add_executable(cmu_previous_fail_tests ${CMAKE_CURRENT_LIST_DIR}/cmu_previous_fail_test.cpp)
target_link_libraries(cmu_previous_fail_tests PRIVATE varno_test_support)
gtest_discover_tests(cmu_previous_fail_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120)
