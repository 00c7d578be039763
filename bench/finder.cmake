# The finder's search and opening, from the click to the painted window, beside plain Qt peers.
if(TARGET quilbo_app)
    add_executable(bench_finder ${CMAKE_CURRENT_LIST_DIR}/bench_finder.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/BenchFigures.h)
    target_link_libraries(bench_finder PRIVATE quilbo_app quilbo_samplegame Qt6::Widgets)
endif()
