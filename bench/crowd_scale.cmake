# Its own main: the game run must end before the program does.
add_executable(crowd_scale crowd_scale.cpp)
target_link_libraries(crowd_scale PRIVATE app content levels crowd world framework benchmark::benchmark)
