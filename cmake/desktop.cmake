# The desktop edition: Debian's packages, but Bullet from the prefix scripts/build-desktop-deps
# fills (Debian's source, built with the game's maths: src/platform/physics/SimulationMath.h).
set(STONELEAP_DESKTOP_PREFIX "" CACHE PATH
    "Prefix of the desktop edition's Bullet (scripts/build-desktop-deps)")
if(NOT EXISTS "${STONELEAP_DESKTOP_PREFIX}/.complete")
  message(FATAL_ERROR "STONELEAP_DESKTOP_PREFIX must name a prefix built by "
                      "scripts/build-desktop-deps (./play and ./test pass it)")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/prefix.cmake)
stoneleap_forget_old_prefix(STONELEAP_DESKTOP_PREFIX BULLET)
# The prefix's bullet.pc comes before any the machine has: libbullet-dev's would bring back the C
# library's maths in the simulation.
set(ENV{PKG_CONFIG_PATH} "${STONELEAP_DESKTOP_PREFIX}/lib/pkgconfig:$ENV{PKG_CONFIG_PATH}")

find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
