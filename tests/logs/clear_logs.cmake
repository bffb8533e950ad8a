# Clear Logs: the operation against the simulator's protocol core in-process, and varno-cli
# clear against varno-sim end to end.
add_executable(clear_logs_tests
  ${CMAKE_CURRENT_LIST_DIR}/clear_logs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clear_logs_cli_e2e_test.cpp
)
target_link_libraries(clear_logs_tests PRIVATE varno_test_support varno_sim_core varno_e2e_support)
add_dependencies(clear_logs_tests varno-cli varno-sim)
gtest_discover_tests(clear_logs_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 300)

# The window side: the menu items reach the operation (needs the desktop libraries).
if(VARNO_BUILD_UI)
  add_executable(clear_logs_window_tests
    ${CMAKE_CURRENT_LIST_DIR}/clear_logs_window_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/docs/qt_widgets_gtest_main.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/fake_transport.cpp
  )
  target_include_directories(clear_logs_window_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(clear_logs_window_tests PRIVATE varno_ui GTest::gtest)
  gtest_discover_tests(clear_logs_window_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120)
endif()
