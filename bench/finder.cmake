add_executable(bench_finder ${CMAKE_CURRENT_LIST_DIR}/bench_finder.cpp)
target_link_libraries(bench_finder PRIVATE quilbo_finder_core benchmark::benchmark)
