# Tools > All Players over a full-size game: opening, sorts, filter keystrokes, a large paste and
# its undo, a cell edit, each to the painted result beside a plain Qt table; and its memory.
if(TARGET quilbo_app)
    add_executable(bench_tables ${CMAKE_CURRENT_LIST_DIR}/bench_tables.cpp)
    target_link_libraries(bench_tables PRIVATE quilbo_app quilbo_samplegame Qt6::Widgets)
endif()
