# Its own main: each game run must end before the program does.
add_executable(game_crowds game_crowds.cpp)
target_link_libraries(game_crowds PRIVATE app content levels crowd world framework platform_render_gl
                                          benchmark::benchmark)
target_compile_definitions(game_crowds PRIVATE STONELEAP_BENCH_LEVELS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/levels")
