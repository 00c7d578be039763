# The undo history of a full-size game: memory and time per undo with the view updated.
if(TARGET quilbo_main)
    add_executable(bench_undo ${CMAKE_CURRENT_LIST_DIR}/bench_undo.cpp)
    target_link_libraries(bench_undo PRIVATE quilbo_main quilbo_samplegame Qt6::Widgets)
endif()
