# Documents and files: the file formats, the file helpers, the open dispatch and the page
# layout are engine parts; the document window, the File menu commands and the printer
# painter are windows.
target_sources(varno_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/document_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_file.h
  ${CMAKE_CURRENT_LIST_DIR}/file_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_helpers.h
  ${CMAKE_CURRENT_LIST_DIR}/open_dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_dispatch.h
  ${CMAKE_CURRENT_LIST_DIR}/pdf_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pdf_writer.h
  ${CMAKE_CURRENT_LIST_DIR}/print_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_layout.h
)

if(VARNO_BUILD_UI)
  target_sources(varno_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/document_manager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document_manager.h
    ${CMAKE_CURRENT_LIST_DIR}/file_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_menu.h
    ${CMAKE_CURRENT_LIST_DIR}/log_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/log_window.h
    ${CMAKE_CURRENT_LIST_DIR}/page_painter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_painter.h
  )
endif()
