# quilbo_library(TARGET [STATIC sources...]) is add_library with the include folder this project
# uses: users of TARGET include its headers as "<folder>/Header.h", where <folder> is the name of
# the source folder that defines it, and nothing else under src/ is on their path. The folder is
# reached through a link of its own in the build tree, so a layer that includes the header of a
# library it does not link fails to build.
function(quilbo_library target)
    add_library(${target} ${ARGN})
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(root ${PROJECT_BINARY_DIR}/include/${folder})
    if(NOT EXISTS ${root}/${folder})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
