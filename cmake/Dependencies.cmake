# Imported targets for the cross-built static libraries.
set(_deps ${CORVANTA_DEPS_PREFIX})

function(_corvanta_static_lib target file)
  if(NOT EXISTS ${_deps}/lib/${file})
    message(FATAL_ERROR "${_deps}/lib/${file} missing: run scripts/deps.sh first")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${_deps}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES ${_deps}/include)
endfunction()

_corvanta_static_lib(dep::ssl libssl.a)
_corvanta_static_lib(dep::crypto libcrypto.a)
set_property(TARGET dep::crypto PROPERTY INTERFACE_LINK_LIBRARIES ws2_32 crypt32 bcrypt)
set_property(TARGET dep::ssl PROPERTY INTERFACE_LINK_LIBRARIES dep::crypto)

_corvanta_static_lib(dep::zlib libz.a)

_corvanta_static_lib(dep::curl libcurl.a)
set_property(TARGET dep::curl PROPERTY INTERFACE_LINK_LIBRARIES dep::ssl dep::zlib ws2_32 crypt32 bcrypt)
set_property(TARGET dep::curl PROPERTY INTERFACE_COMPILE_DEFINITIONS CURL_STATICLIB)

_corvanta_static_lib(dep::pugixml libpugixml.a)
# As the library was built: without its stream and XPath interfaces.
set_property(TARGET dep::pugixml PROPERTY INTERFACE_COMPILE_DEFINITIONS
  PUGIXML_NO_STL PUGIXML_NO_XPATH)

if(CORVANTA_BUILD_TESTS)
  _corvanta_static_lib(dep::gtest libgtest.a)
  _corvanta_static_lib(dep::gtest_main libgtest_main.a)
  set_property(TARGET dep::gtest_main PROPERTY INTERFACE_LINK_LIBRARIES dep::gtest)
endif()
