# Archive extraction: UnzipToFolder and the ZipReader under it (zlib for deflate).
add_library(engine_extraction STATIC
  ${CMAKE_CURRENT_LIST_DIR}/entry_attributes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_extraction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_file_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_folders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_link_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_name_decoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_name_reduction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_name_safety.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_target_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_target_path_win.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_times.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_writer_pool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stored_name_decoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unzip_space_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unzip_to_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zip_archive_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zip_central_directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zip_entry_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zip_entry_overlap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zip_reader.cpp)
target_include_directories(engine_extraction PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(engine_extraction PUBLIC win dep::zlib)
target_link_libraries(engine INTERFACE engine_extraction)
