# The application shell: start-up, settings, command line, menu rules (engine) and the main
# window with its dialogs (windows), plus the communications dialog of the link.
set(VARNO_APP_DIR ${CMAKE_CURRENT_LIST_DIR})
set(VARNO_LINK_DIR ${CMAKE_CURRENT_LIST_DIR}/../link)

target_sources(varno_engine PRIVATE
  ${VARNO_APP_DIR}/command_line.cpp
  ${VARNO_APP_DIR}/menu_rules.cpp
  ${VARNO_APP_DIR}/settings.cpp
  ${VARNO_LINK_DIR}/comm_settings.cpp
  ${VARNO_LINK_DIR}/port_settings.cpp
)

if(VARNO_BUILD_UI)
  target_sources(varno_ui PRIVATE
    ${VARNO_APP_DIR}/about_box.cpp
    ${VARNO_APP_DIR}/about_box.h
    ${VARNO_APP_DIR}/digit_keys.cpp
    ${VARNO_APP_DIR}/enable_frame.cpp
    ${VARNO_APP_DIR}/help_window.cpp
    ${VARNO_APP_DIR}/help_window.h
    ${VARNO_APP_DIR}/main_window.cpp
    ${VARNO_APP_DIR}/main_window.h
    ${VARNO_APP_DIR}/main_window_actions.cpp
    ${VARNO_APP_DIR}/main_window_menus.cpp
    ${VARNO_APP_DIR}/preferences_window.cpp
    ${VARNO_APP_DIR}/preferences_window.h
    ${VARNO_APP_DIR}/qt_ui.cpp
    ${VARNO_APP_DIR}/splash_window.cpp
    ${VARNO_APP_DIR}/splash_window.h
    ${VARNO_LINK_DIR}/comm_box.cpp
    ${VARNO_LINK_DIR}/comm_box.h
  )
  # The help pages travel inside the program.
  qt_add_resources(varno_ui varno_help
    PREFIX /help
    BASE ${CMAKE_SOURCE_DIR}/docs/help
    FILES
      ${CMAKE_SOURCE_DIR}/docs/help/index.html
      ${CMAKE_SOURCE_DIR}/docs/help/connecting.html
      ${CMAKE_SOURCE_DIR}/docs/help/menus.html
      ${CMAKE_SOURCE_DIR}/docs/help/files.html
  )

  add_executable(varno ${CMAKE_SOURCE_DIR}/src/main.cpp)
  target_link_libraries(varno PRIVATE varno_ui)
endif()
