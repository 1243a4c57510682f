# The desktop and Start-menu links to the product executable.
add_library(engine_shortcuts STATIC ${CMAKE_CURRENT_LIST_DIR}/shortcuts.cpp)
target_link_libraries(engine_shortcuts PUBLIC win PRIVATE ole32 uuid shell32)
target_link_libraries(engine INTERFACE engine_shortcuts)
