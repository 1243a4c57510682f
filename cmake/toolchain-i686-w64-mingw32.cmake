# Release build: the 32-bit installer.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Link-time optimisation across our code and the libraries that
# scripts/deps.sh builds with the same flags: code that nothing calls goes
# across library boundaries too. One partition: GCC 12's default partitioning
# stops with an internal compiler error on this target.
# Applied by cmake/BuildFlags.cmake at every configure, so that a build folder
# made before these flags changed still gets them.
set(CORVANTA_TARGET_COMPILE_OPTIONS -flto -ffat-lto-objects)
# Unwind tables only where an exception can pass: the C libraries are
# compiled without any (scripts/deps.sh), but compiled together with C++ in
# one unit, every function would get an entry again, as GCC's assembler
# directives give each one an entry. Without asynchronous tables, and with GCC
# writing the tables itself, functions that cannot throw get none: .eh_frame
# 320 KB -> 137 KB, exceptions caught as before.
set(CORVANTA_TARGET_LINK_OPTIONS
    -flto -flto-partition=one -fno-asynchronous-unwind-tables -fno-dwarf2-cfi-asm)
