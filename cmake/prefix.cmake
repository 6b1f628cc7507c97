# A build that takes libraries from a prefix of ours (scripts/build-desktop-deps,
# scripts/build-web-deps) may be pointed at a new one (another recipe, compiler or toolchain): what
# pkg-config found in the old prefix must not shadow the new one. `packages` is a pattern of the
# pkg-config prefixes to forget; further arguments are cache variables to forget too.
function(stoneleap_forget_old_prefix prefix_variable packages)
  if("${${prefix_variable}}" STREQUAL "${${prefix_variable}_FOUND}")
    return()
  endif()
  get_cmake_property(cached CACHE_VARIABLES)
  foreach(variable ${cached})
    if(variable MATCHES "^(__pkg_config_checked_|pkgcfg_lib_)${packages}")
      unset(${variable} CACHE)
    endif()
  endforeach()
  foreach(variable ${ARGN})
    unset(${variable} CACHE)
  endforeach()
  set(${prefix_variable}_FOUND "${${prefix_variable}}" CACHE INTERNAL "")
endfunction()
