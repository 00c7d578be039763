# The outside benchmark (bench/outside.sh): the editor's start-up, first openings and keystrokes
# timed on the X server's painted pixels, beside plain Qt peers.
if(TARGET quilbo_app)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(XCB_OUTSIDE REQUIRED IMPORTED_TARGET xcb xcb-damage xcb-xtest)
    set(outside ${CMAKE_CURRENT_LIST_DIR}/outside)
    add_executable(bench_outside ${outside}/OutsideBench.cpp ${outside}/XScreen.cpp
                                 ${outside}/XScreen.h ${outside}/Measures.h
                                 ${CMAKE_CURRENT_LIST_DIR}/BenchFigures.h)
    target_include_directories(bench_outside PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(bench_outside PRIVATE PkgConfig::XCB_OUTSIDE quilbo_main quilbo_finder_ui
                                                quilbo_newplayer)

    add_executable(bench_outside_peer ${outside}/OutsidePeer.cpp)
    target_link_libraries(bench_outside_peer PRIVATE quilbo_main quilbo_finder_core quilbo_newplayer
                                                     quilbo_info quilbo_settings_ui quilbo_exchange
                                                     quilbo_tables_core quilbo_files Qt6::Widgets)
    target_compile_definitions(bench_outside_peer PRIVATE
        QUILBO_HELP_FILE="${PROJECT_SOURCE_DIR}/packaging/help.txt")
endif()
