# cmake -DLUPDATE=... -DSOURCES=dir;dir -DTS_FILES=file;file -P UpdateTranslations.cmake
# Brings each .ts file up to date with the texts of the sources: new texts are added, texts that
# are gone are dropped. No source locations are written, so that moving code changes no .ts file.
# The build's update-translations target and the test that the .ts files are current run this.
foreach(ts ${TS_FILES})
    execute_process(
        COMMAND ${LUPDATE} -silent -locations none -no-obsolete -no-ui-lines -source-language en
                ${SOURCES} -ts ${ts}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${ts}")
    endif()
endforeach()
