# The program's texts for translators. Every text a window shows goes through tr() (or
# QCoreApplication::translate in the logic libraries); lupdate gathers them from the sources of
# the program and of every library it links.
#
#   shelvana_translations(shelvana TS_FILE translations/shelvana_en.ts)
#
# - The build writes <build>/translations/<name>.ts, gathered afresh whenever a source changes,
#   so the texts of the sources at hand are always there to look at (and tests check them).
# - `ninja <target>_lupdate` refreshes the copy under translations/ that translators start
#   from; `qt_add_translations` compiles the .ts files there into .qm files beside the program
#   (<program folder>/translations), where Translations.cpp looks for them, and they are
#   installed to <datadir>/shelvana/translations.
function(shelvana_translations target)
    cmake_parse_arguments(ARG "" "TS_FILE" "" ${ARGN})
    get_filename_component(ts_file ${ARG_TS_FILE} ABSOLUTE)
    get_filename_component(ts_name ${ts_file} NAME)

    # The sources of the program and of every library of this project it links.
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    list(TRANSFORM sources PREPEND "${source_dir}/" REGEX "^[^/]")
    get_target_property(pending ${target} LINK_LIBRARIES)
    set(seen)
    while(pending)
        list(POP_FRONT pending library)
        if(NOT library MATCHES "^shelvana_" OR library IN_LIST seen OR NOT TARGET ${library})
            continue()
        endif()
        list(APPEND seen ${library})
        get_target_property(type ${library} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            continue()
        endif()
        get_target_property(library_sources ${library} SOURCES)
        list(APPEND sources ${library_sources})
        get_target_property(links ${library} LINK_LIBRARIES)
        if(links)
            list(APPEND pending ${links})
        endif()
    endwhile()
    list(FILTER sources INCLUDE REGEX "\\.(cpp|h)$")
    list(REMOVE_DUPLICATES sources)
    list(SORT sources)

    set(output_dir ${CMAKE_BINARY_DIR}/translations)
    set(generated ${output_dir}/${ts_name})
    set(source_list ${CMAKE_CURRENT_BINARY_DIR}/${target}_translation_sources.txt)
    list(JOIN sources "\n" source_lines)
    file(GENERATE OUTPUT ${source_list} CONTENT "${source_lines}\n")
    add_custom_command(OUTPUT ${generated}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
        COMMAND Qt6::lupdate -silent -no-obsolete -locations relative -I ${PROJECT_SOURCE_DIR}/src
                "@${source_list}" -ts ${generated}
        DEPENDS ${sources} ${source_list} Qt6::lupdate
        COMMENT "Gathering the texts to translate into ${generated}"
        VERBATIM)
    add_custom_target(${target}_translation_source ALL DEPENDS ${generated})

    # The .qm files sit beside the program, in translations/, in the build folder too.
    get_target_property(program_dir ${target} RUNTIME_OUTPUT_DIRECTORY)
    set_source_files_properties(${ts_file} PROPERTIES OUTPUT_LOCATION ${program_dir}/translations)
    qt_add_translations(${target}
        TS_FILES ${ts_file}
        SOURCES ${sources}
        INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/src
        LUPDATE_OPTIONS -no-obsolete -locations relative
        QM_FILES_OUTPUT_VARIABLE qm_files)
    include(GNUInstallDirs)
    install(FILES ${qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/shelvana/translations)
endfunction()
