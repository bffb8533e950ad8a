# The previous fail decoders' tests, an executable of their own. Included by this folder's
# CMakeLists.txt.
add_executable(previous_fail_tests
  ${CMAKE_CURRENT_LIST_DIR}/previous_fail_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/previous_fail_fields_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/previous_fail_bytes.h
)
target_link_libraries(previous_fail_tests PRIVATE varno_test_support)
gtest_discover_tests(previous_fail_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120)
