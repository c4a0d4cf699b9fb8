# Starts the built program (offscreen) on a diagram whose first statement holds a footnote of 500 characters,
# longer than the Footnote dialog makes them, and checks that the footnote bar shows all of it after its
# prefix, and that the program ends cleanly.
include(${CMAKE_CURRENT_LIST_DIR}/run_program.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SAMPLE} DESTINATION ${WORK})
get_filename_component(name ${SAMPLE} NAME)
run_program(${WORK}/${name} output errors)
if(output MATCHES "message: ")
    message(FATAL_ERROR "the program showed a message:\n${output}\n${errors}")
endif()
if(NOT output MATCHES "footnote bar: Footnote:  (0123456789)+the end\\.\\. \n")
    message(FATAL_ERROR "the footnote bar does not show the first statement's footnote whole:\n${output}")
endif()
string(REGEX MATCH "footnote bar: [^\n]*" bar "${output}")
string(LENGTH "${bar}" length)
# "footnote bar: ", "Footnote:  " and the 500 characters.
if(NOT length EQUAL 525)
    message(FATAL_ERROR "the footnote bar shows ${length} characters, not 525:\n${bar}")
endif()
