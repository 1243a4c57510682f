# The product key and the uninstall entry under HKEY_LOCAL_MACHINE.
add_library(engine_registration STATIC ${CMAKE_CURRENT_LIST_DIR}/registration.cpp)
target_link_libraries(engine_registration PUBLIC engine_core win PRIVATE advapi32)
target_link_libraries(engine INTERFACE engine_registration)
