# The WebAssembly build finds its libraries in the dependency cache that
# scripts/build-web.sh fills (Bullet, SDL2 and SQLite built from Debian's sources) and
# the header-only ones in the system's include folder, without letting the rest of
# /usr/include (the native C library's headers) into the compile.
set(SKARVEL_WEB_DEPENDENCIES "" CACHE STRING
    "The dependency prefixes for WebAssembly (;-separated), as scripts/build-web.sh passes them")
if(NOT SKARVEL_WEB_DEPENDENCIES)
  message(FATAL_ERROR "The WebAssembly build needs its dependencies: run scripts/build-web.sh")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH ${SKARVEL_WEB_DEPENDENCIES})
set(pkg_config_dirs "")
foreach(prefix IN LISTS SKARVEL_WEB_DEPENDENCIES)
  list(APPEND pkg_config_dirs ${prefix}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" pkg_config_dirs "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")

set(header_only ${PROJECT_BINARY_DIR}/header-only)
foreach(library nlohmann glm CLI stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing: run scripts/install-deps.sh")
  endif()
  file(MAKE_DIRECTORY ${header_only})
  file(CREATE_LINK /usr/include/${library} ${header_only}/${library} SYMBOLIC)
endforeach()
add_library(skarvel_header_only INTERFACE)
target_include_directories(skarvel_header_only SYSTEM INTERFACE ${header_only} ${header_only}/stb)
add_library(nlohmann_json::nlohmann_json ALIAS skarvel_header_only)

# Filling the gaps of the libc++ that Debian's emscripten ships.
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Bad options, data files and scripts are reported through exceptions; emscripten's
# default turns every throw into an abort. The browsers' own exception handling is cheap.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The page runs without cross-origin isolation, so without shared memory: no threads.
# The mutexes the code keeps compile to nothing.
add_library(Threads::Threads INTERFACE IMPORTED)
