# The browser edition (an Emscripten toolchain): the libraries come from STONELEAP_WEB_PREFIX, the
# prefix scripts/build-web-deps fills, and nothing is taken from the machine's own libraries.
set(STONELEAP_WEB_PREFIX "" CACHE PATH "Prefix of the web edition's libraries (scripts/build-web-deps)")
if(NOT EXISTS "${STONELEAP_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "STONELEAP_WEB_PREFIX must name a prefix built by scripts/build-web-deps")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/prefix.cmake)
stoneleap_forget_old_prefix(STONELEAP_WEB_PREFIX "(BULLET|STB)" SDL2_DIR)
set(STONELEAP_TESTS OFF CACHE BOOL "" FORCE)
set(STONELEAP_BENCH OFF CACHE BOOL "" FORCE)

# Packages are searched under the prefix as well as the toolchain's own system root; pkg-config
# sees the prefix's files only, never the machine's.
list(PREPEND CMAKE_FIND_ROOT_PATH "${STONELEAP_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${STONELEAP_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

foreach(header_only glm::glm nlohmann_json::nlohmann_json)
  add_library(${header_only} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${header_only} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${STONELEAP_WEB_PREFIX}/include")
endforeach()

# The toolchain's C++ library predates a few C++20 headers; cmake/web-compat fills them in.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-compat)

# Exceptions are part of the game's error handling (a bad save file, a bad level): WebAssembly's own.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine
  # EM_ASM blocks name their arguments $0, $1, …
  -Wno-dollar-in-identifier-extension)
add_link_options(-fwasm-exceptions)
# The economy's ceilings (rules/Economy.h) are worked out at compile time by stepping the price rule
# through every upgrade level, some 46 000 of them: more evaluation steps than this compiler allows
# by default (the desktop's allows far more).
add_compile_options(-fconstexpr-steps=16777216)

# The toolchain's steps run node scripts that need Debian's node modules, which a node from
# elsewhere does not search by itself.
set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
