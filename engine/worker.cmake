# The installation worker: one run from the start report to the end report,
# staging the new version beside the product folder and switching it in.
add_library(engine_worker STATIC
  ${CMAKE_CURRENT_LIST_DIR}/archive_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carry_over.cpp
  ${CMAKE_CURRENT_LIST_DIR}/installation_switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/staging_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/switch_journal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/switch_journal_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/switch_recovery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_removal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/install_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/install_thread_body.cpp
  ${CMAKE_CURRENT_LIST_DIR}/random_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_size.cpp
  ${CMAKE_CURRENT_LIST_DIR}/temp_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/temp_archive.cpp)
target_link_libraries(engine_worker PUBLIC engine_core net engine_extraction
  engine_target_preparation engine_shortcuts engine_registration)
target_link_libraries(engine INTERFACE engine_worker)
