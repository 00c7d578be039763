# The game check at three sizes, to show that it grows linearly.
add_executable(bench_check ${CMAKE_CURRENT_LIST_DIR}/bench_check.cpp)
target_link_libraries(bench_check PRIVATE quilbo_exchange quilbo_samplegame)
