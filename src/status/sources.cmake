# Status: the decoder choice, the decoders, the refresh machinery and the request (engine), and
# the status windows with their controller (windows).
set(VARNO_STATUS_DIR ${CMAKE_CURRENT_LIST_DIR})

target_sources(varno_engine PRIVATE
  ${VARNO_STATUS_DIR}/conflict_status.cpp
  ${VARNO_STATUS_DIR}/conflict_status.h
  ${VARNO_STATUS_DIR}/conflict_status_layout.cpp
  ${VARNO_STATUS_DIR}/conflict_status_layout.h
  ${VARNO_STATUS_DIR}/mmu_status.cpp
  ${VARNO_STATUS_DIR}/mmu_status.h
  ${VARNO_STATUS_DIR}/mmu_status_layout.cpp
  ${VARNO_STATUS_DIR}/mmu_status_layout.h
  ${VARNO_STATUS_DIR}/status_choice.cpp
  ${VARNO_STATUS_DIR}/status_choice.h
  ${VARNO_STATUS_DIR}/status_fields.cpp
  ${VARNO_STATUS_DIR}/status_fields.h
  ${VARNO_STATUS_DIR}/status_layout.cpp
  ${VARNO_STATUS_DIR}/status_layout.h
  ${VARNO_STATUS_DIR}/status_refresh.cpp
  ${VARNO_STATUS_DIR}/status_refresh.h
  ${VARNO_STATUS_DIR}/status_request.cpp
  ${VARNO_STATUS_DIR}/status_request.h
  ${VARNO_STATUS_DIR}/status_text.cpp
  ${VARNO_STATUS_DIR}/status_text.h
)

if(VARNO_BUILD_UI)
  target_sources(varno_ui PRIVATE
    ${VARNO_STATUS_DIR}/conflict_status_window.cpp
    ${VARNO_STATUS_DIR}/conflict_status_window.h
    ${VARNO_STATUS_DIR}/mmu_status_window.cpp
    ${VARNO_STATUS_DIR}/mmu_status_window.h
    ${VARNO_STATUS_DIR}/status_controller.cpp
    ${VARNO_STATUS_DIR}/status_controller.h
    ${VARNO_STATUS_DIR}/status_menu.cpp
    ${VARNO_STATUS_DIR}/status_menu.h
    ${VARNO_STATUS_DIR}/status_view.cpp
    ${VARNO_STATUS_DIR}/status_view.h
    ${VARNO_STATUS_DIR}/status_window.cpp
    ${VARNO_STATUS_DIR}/status_window.h
  )
endif()
