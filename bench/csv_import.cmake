add_executable(bench_csv_import ${CMAKE_CURRENT_LIST_DIR}/bench_csv_import.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.h)
target_link_libraries(bench_csv_import PRIVATE quilbo_data_cli quilbo_samplegame
    benchmark::benchmark)
