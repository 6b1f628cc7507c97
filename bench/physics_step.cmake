# Needs the simulation library itself for the bare comparison; the physics module publishes it.
if(TARGET platform_physics)
  if(NOT TARGET PkgConfig::BULLET)
    pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
  endif()
  stoneleap_bench(physics_step platform_physics PkgConfig::BULLET)
endif()
