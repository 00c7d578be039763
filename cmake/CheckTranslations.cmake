# cmake -DLUPDATE=... -DSOURCES=dir;dir -DTS_FILES=file;file -DWORK_DIR=dir -P CheckTranslations.cmake
# Fails when running lupdate on the sources would change a .ts file: a text of the sources that
# the .ts file lacks, or one it holds that the sources no longer have.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(stale)
foreach(ts ${TS_FILES})
    get_filename_component(name ${ts} NAME)
    file(COPY_FILE ${ts} ${WORK_DIR}/${name})
    execute_process(COMMAND ${CMAKE_COMMAND} -DLUPDATE=${LUPDATE} "-DSOURCES=${SOURCES}"
                            -DTS_FILES=${WORK_DIR}/${name} -P ${CMAKE_CURRENT_LIST_DIR}/UpdateTranslations.cmake
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lupdate failed")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ts} ${WORK_DIR}/${name}
                    RESULT_VARIABLE differs)
    if(differs)
        execute_process(COMMAND diff -u ${ts} ${WORK_DIR}/${name})
        list(APPEND stale ${name})
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "Out of date with the sources: ${stale}. "
                        "Run: cmake --build <build folder> --target update-translations")
endif()
