# Loading a full-size game into fresh tables beside reading the same bytes.
add_executable(bench_load ${CMAKE_CURRENT_LIST_DIR}/bench_load.cpp
                          ${CMAKE_CURRENT_LIST_DIR}/BenchFigures.h)
target_link_libraries(bench_load PRIVATE quilbo_files quilbo_samplegame)
