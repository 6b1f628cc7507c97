stoneleap_bench(plan_level app content levels)
target_compile_definitions(plan_level PRIVATE STONELEAP_LEVELS_DIR="${CMAKE_SOURCE_DIR}/levels")
