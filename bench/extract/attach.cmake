# Included by scripts/bench-extract.sh through CMAKE_PROJECT_INCLUDE, so the
# benchmark can be built while the top-level CMakeLists.txt does not list
# bench/. Runs once every other directory has been added.
function(corvanta_attach_extract_bench)
  if(NOT TARGET bench_extract)
    include(${CMAKE_SOURCE_DIR}/bench/extract/CMakeLists.txt)
  endif()
endfunction()
cmake_language(DEFER CALL corvanta_attach_extract_bench)
