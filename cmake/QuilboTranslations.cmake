# The tools and places of the translations of the windows' texts (translations/CMakeLists.txt).
find_program(QUILBO_LUPDATE lupdate HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} REQUIRED)
find_program(QUILBO_LRELEASE lrelease HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} REQUIRED)

# The sources whose texts lupdate collects, and the .ts files it writes them to.
set(QUILBO_TRANSLATION_SOURCES ${PROJECT_SOURCE_DIR}/src)
file(GLOB QUILBO_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/quilbo-editor_*.ts)
# Where the editor finds the .qm files: in the build, and installed.
set(QUILBO_TRANSLATIONS_BUILD_DIR ${PROJECT_BINARY_DIR}/translations)
set(QUILBO_TRANSLATIONS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/quilbo-editor/translations)

# quilbo_compile_translations(TARGET OUTPUT_DIR TS_FILE...): TARGET, built by default, compiles
# each .ts file with lrelease into a .qm file of the same name in OUTPUT_DIR; the list of .qm
# files is left in the variable <TARGET>_qm_files.
function(quilbo_compile_translations target output_dir)
    set(qm_files)
    foreach(ts ${ARGN})
        get_filename_component(name ${ts} NAME_WE)
        set(qm ${output_dir}/${name}.qm)
        add_custom_command(OUTPUT ${qm}
            COMMAND ${QUILBO_LRELEASE} -silent ${ts} -qm ${qm}
            DEPENDS ${ts}
            COMMENT "Compiling the translation ${name}"
            VERBATIM)
        list(APPEND qm_files ${qm})
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${qm_files})
    set(${target}_qm_files ${qm_files} PARENT_SCOPE)
endfunction()
