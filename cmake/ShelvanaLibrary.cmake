# The one way a library of this project is declared: it is built from every .cpp and .h
# file of its folder (main.cpp, a program's entry, excepted), its includes name their
# folder from src/ ("store/CatalogTable.h"), and it carries the shared compiler flags.
#
#   shelvana_library(shelvana_store LINKS shelvana_core Qt6::Core)
function(shelvana_library name)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    # Our own files only: the code moc generates uses C casts.
    set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -Wold-style-cast)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC shelvana_common ${ARG_LINKS})
endfunction()
