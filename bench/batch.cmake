# Batch Edit in the window: preview, apply and undo on a full-size game, beside their floors.
if(TARGET quilbo_batch_ui)
    add_executable(bench_batch ${CMAKE_CURRENT_LIST_DIR}/bench_batch.cpp)
    target_link_libraries(bench_batch PRIVATE quilbo_batch_ui quilbo_main quilbo_samplegame
        Qt6::Widgets)
endif()
# quilbo-data batch as a process beside quilbo-data resave.
add_executable(bench_batch_command ${CMAKE_CURRENT_LIST_DIR}/bench_batch_command.cpp)
target_link_libraries(bench_batch_command PRIVATE quilbo_files quilbo_samplegame Qt6::Core)
target_compile_definitions(bench_batch_command PRIVATE QUILBO_DATA_TOOL="$<TARGET_FILE:quilbo-data>")
add_dependencies(bench_batch_command quilbo-data)
