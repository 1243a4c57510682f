# The platform-free core as 32-bit x86 Linux code (clang -m32), linked
# against Debian's i386 libraries (multiarch). The kernel here refuses 32-bit
# code, so the programs run under user-mode emulation (scripts/i686-emulation.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET i386-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET i386-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
