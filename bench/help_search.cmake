# A keystroke in Help Contents' search over help.txt, to the marked text painted, beside the same
# search by hand in a bare text view; and the window's opening beside the bare view's.
if(TARGET quilbo_info)
    add_executable(bench_help_search ${CMAKE_CURRENT_LIST_DIR}/bench_help_search.cpp)
    target_link_libraries(bench_help_search PRIVATE quilbo_info Qt6::Widgets)
    target_compile_definitions(bench_help_search PRIVATE QUILBO_HELP_TEXT="${QUILBO_HELP_TEXT}")
endif()
