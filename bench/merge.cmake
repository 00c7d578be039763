# Merging two mods of a full-size game: the merge beside its floor, the Merge Mod window beside a
# plain list of the same rows.
if(TARGET quilbo_app)
    add_executable(bench_merge ${CMAKE_CURRENT_LIST_DIR}/bench_merge.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/BenchFigures.h)
    target_link_libraries(bench_merge PRIVATE quilbo_mods_ui quilbo_samplegame Qt6::Widgets)
endif()
