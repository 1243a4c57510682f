# Which system libraries the installer may import directly, and which it
# loads on first use.
#
# Windows looks for a library in the folder of the exe before the system
# folder, except for the names on its KnownDLLs list, and people run the
# installer from their downloads folder. So the exe imports directly only
# libraries on that list (and comctl32, which the manifest takes from the
# side-by-side store); every other system library is delay-loaded. Its
# delay-load helper calls LoadLibrary, which then searches only the system
# folder (ui/library_search.cpp restricts the search before anything loads).
#
# CORVANTA_DIRECT_IMPORTS is the one allow-list: tests/imports checks every
# installer exe against it.
set(CORVANTA_DIRECT_IMPORTS
  advapi32 comctl32 comdlg32 gdi32 gdiplus imm32 kernel32 msvcrt ole32 oleaut32
  psapi setupapi shell32 shlwapi user32 ws2_32
  CACHE INTERNAL "Libraries the installer exe may import directly (KnownDLLs)")

# The system libraries linked into the installer that are not on that list.
set(CORVANTA_DELAY_LOADED bcrypt crypt32 msimg32 oleacc rstrtmgr winhttp)

set(_delay_dir ${CMAKE_BINARY_DIR}/delay-load)

# Makes ${_delay_dir}/lib<name>.a, a delay-import library with the functions
# of the toolchain's import library lib<name>.a. The toolchain ships no .def
# files, so the exports are read from the import library itself. GUIDs that
# an import library also names (IID_*, LIBID_*) are data, which cannot be
# delay-loaded; libuuid defines them.
function(_corvanta_make_delay_library name)
  find_library(_import_lib_${name} NAMES lib${name}.a NO_CACHE REQUIRED)
  set(import_lib ${_import_lib_${name}})
  set(out ${_delay_dir}/lib${name}.a)
  if(EXISTS ${out} AND NOT ${import_lib} IS_NEWER_THAN ${out})
    return()
  endif()
  execute_process(COMMAND ${MINGW_TRIPLET}-nm ${import_lib}
    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${MINGW_TRIPLET}-dlltool --identify ${import_lib}
    OUTPUT_VARIABLE dll_name OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  # 32-bit import symbols carry a leading underscore and stdcall's @<bytes>.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(prefix "__imp__")
    set(kill_at --kill-at)
  else()
    set(prefix "__imp_")
    set(kill_at "")
  endif()
  string(REGEX MATCHALL " I ${prefix}[^\n]+" imports "${symbols}")
  set(def "LIBRARY \"${dll_name}\"\nEXPORTS\n")
  set(count 0)
  foreach(line ${imports})
    string(REGEX REPLACE "^ I ${prefix}" "" export "${line}")
    if(export MATCHES "^(IID|LIBID|CLSID|GUID)_")
      continue()
    endif()
    string(APPEND def "  ${export}\n")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "no functions found in ${import_lib}")
  endif()
  file(WRITE ${_delay_dir}/${name}.def "${def}")
  execute_process(COMMAND ${MINGW_TRIPLET}-dlltool ${kill_at} --input-def ${_delay_dir}/${name}.def
      --dllname ${dll_name} --output-delaylib ${out}.tmp
    WORKING_DIRECTORY ${_delay_dir} COMMAND_ERROR_IS_FATAL ANY)
  file(RENAME ${out}.tmp ${out})
endfunction()

file(MAKE_DIRECTORY ${_delay_dir})
foreach(_name ${CORVANTA_DELAY_LOADED})
  _corvanta_make_delay_library(${_name})
endforeach()

# Links target against the delay-import libraries instead of the import
# libraries of the same names: ld searches -L folders before its own, so
# every -l<name> of the target and of the static libraries under it resolves
# to the delay-import library, and nothing imports the same DLL both ways.
function(corvanta_delay_load target)
  target_link_directories(${target} BEFORE PRIVATE ${_delay_dir})
  target_link_libraries(${target} PRIVATE delayimp)
endfunction()
