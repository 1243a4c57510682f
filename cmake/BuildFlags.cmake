# Flags for every target of this project.
#
# Small: each function and datum in a section of its own, so the linker drops
# what nothing uses, in our code and in the static libraries alike.
# Reproducible: the source and build folders are mapped away from file names
# the compiler records, and the linker writes no time stamp into the PE header,
# so two builds of the same sources in different folders give the same bytes.
add_compile_options(-ffunction-sections -fdata-sections
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
  -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
add_link_options(-Wl,--gc-sections -Wl,--no-insert-timestamp)
# A link map of each linked target in the build folder, for scripts/size-report.sh.
add_link_options("LINKER:-Map=${CMAKE_BINARY_DIR}/$<TARGET_PROPERTY:NAME>.map")
# What the target's toolchain file adds (the release: link-time optimisation).
add_compile_options(${CORVANTA_TARGET_COMPILE_OPTIONS})
add_link_options(${CORVANTA_TARGET_LINK_OPTIONS})
