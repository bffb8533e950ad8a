# The window side of Get Logs, offscreen (needs the desktop libraries).
if(VARNO_BUILD_UI)
  add_executable(logs_window_tests
    ${CMAKE_CURRENT_LIST_DIR}/logs_window_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/docs/qt_widgets_gtest_main.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/fake_transport.cpp
  )
  target_include_directories(logs_window_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(logs_window_tests PRIVATE varno_ui varno_sim_core GTest::gtest)
  gtest_discover_tests(logs_window_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120)
endif()
