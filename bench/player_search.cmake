# A Find Player keystroke over 2000 players, from the typed text to the filled and painted hit
# list, beside a plain case-insensitive substring scan of the same names.
if(TARGET quilbo_finder_ui)
    add_executable(bench_player_search ${CMAKE_CURRENT_LIST_DIR}/bench_player_search.cpp)
    target_link_libraries(bench_player_search PRIVATE quilbo_finder_ui quilbo_samplegame Qt6::Widgets)
endif()
