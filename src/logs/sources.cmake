# Event logs: retrieval, decoders, the chronological merge.
target_sources(varno_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clear_logs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clear_logs.h
  ${CMAKE_CURRENT_LIST_DIR}/cmu_previous_fail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmu_previous_fail.h
  ${CMAKE_CURRENT_LIST_DIR}/cmu_previous_fail_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_change.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_change.h
  ${CMAKE_CURRENT_LIST_DIR}/config_change_cmu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_change_families.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_change_parts.h
  ${CMAKE_CURRENT_LIST_DIR}/config_change_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_event.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_event.h
  ${CMAKE_CURRENT_LIST_DIR}/log_document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_document.h
  ${CMAKE_CURRENT_LIST_DIR}/log_kinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_kinds.h
  ${CMAKE_CURRENT_LIST_DIR}/log_retrieval.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_retrieval.h
  ${CMAKE_CURRENT_LIST_DIR}/power_reset_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/power_reset_events.h
  ${CMAKE_CURRENT_LIST_DIR}/previous_fail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/previous_fail.h
  ${CMAKE_CURRENT_LIST_DIR}/previous_fail_formats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/previous_fail_formats.h
  ${CMAKE_CURRENT_LIST_DIR}/previous_fail_text.cpp
)

if(VARNO_BUILD_UI)
  target_sources(varno_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/clear_logs_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clear_logs_menu.h
    ${CMAKE_CURRENT_LIST_DIR}/logs_controller.cpp
    ${CMAKE_CURRENT_LIST_DIR}/logs_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/logs_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/logs_menu.h
  )
endif()
