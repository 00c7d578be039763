# Start-up to the first shown window: the editor's start-up against a bare Qt window (startup.sh).
if(TARGET quilbo_main)
    add_executable(bench_startup_editor ${CMAKE_CURRENT_LIST_DIR}/startup_editor.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/startup_probe.h)
    target_include_directories(bench_startup_editor PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(bench_startup_editor PRIVATE quilbo_main Qt6::Widgets)

    add_executable(bench_startup_bare ${CMAKE_CURRENT_LIST_DIR}/startup_bare.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/startup_probe.h)
    target_include_directories(bench_startup_bare PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(bench_startup_bare PRIVATE Qt6::Widgets)
endif()
