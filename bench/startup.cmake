# Start-up of quilbo-editor to its first painted window beside a bare Qt window (startup.sh).
if(TARGET quilbo_main)
    add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/BenchFigures.h)
    target_link_libraries(bench_startup PRIVATE quilbo_files Qt6::Core)

    add_executable(bench_startup_bare ${CMAKE_CURRENT_LIST_DIR}/startup_bare.cpp)
    target_link_libraries(bench_startup_bare PRIVATE Qt6::Widgets)
endif()
