# Readying the product folder: write probe, stopping running copies.
add_library(engine_target_preparation STATIC
  ${CMAKE_CURRENT_LIST_DIR}/write_bytes_to_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/probe_install_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_name_match.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enabled_privilege.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminate_processes.cpp)
target_link_libraries(engine_target_preparation PUBLIC engine_core win)
target_link_libraries(engine INTERFACE engine_target_preparation)
