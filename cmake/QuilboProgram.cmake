# quilbo_install_program(TARGET) installs the program into bin/. A stripped install, as cpack's,
# also drops the .comment section (the compiler's version strings), as Debian's own strip does.
function(quilbo_install_program target)
    install(TARGETS ${target})
    set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>")
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"${installed}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endfunction()
