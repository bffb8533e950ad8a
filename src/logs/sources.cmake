# Event logs: retrieval, decoders, the chronological merge.
target_sources(varno_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cmu_previous_fail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmu_previous_fail.h
  ${CMAKE_CURRENT_LIST_DIR}/cmu_previous_fail_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_event.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_event.h
  ${CMAKE_CURRENT_LIST_DIR}/previous_fail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/previous_fail.h
  ${CMAKE_CURRENT_LIST_DIR}/previous_fail_formats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/previous_fail_formats.h
  ${CMAKE_CURRENT_LIST_DIR}/previous_fail_text.cpp
)
