# Needs the simulation library itself for the bare comparison; the physics module defines its
# imported target for the whole build.
stoneleap_bench(physics_step platform_physics PkgConfig::BULLET)
