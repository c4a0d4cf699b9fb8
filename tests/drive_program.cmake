# For the checks that drive the built program ${PROGRAM} with real key and mouse events on a virtual X display.
include(${CMAKE_CURRENT_LIST_DIR}/run_program.cmake)

# drive_program(<script> [<argument>...]): copies ${SAMPLE} into a fresh ${WORK} and runs the script under
# xvfb-run with the program, the copy and the arguments; the program's settings go to ${WORK}/config, its message
# boxes are written out unanswered, and should File Exit fail it still ends after a minute, saying so. Fails
# unless the script ended cleanly, without a complaint of the sanitizers, and the program showed no message and
# ended by File Exit. Sets DIAGRAM to the copy's path and DRIVEN_OUTPUT to what the script wrote.
function(drive_program script)
    file(REMOVE_RECURSE ${WORK})
    file(MAKE_DIRECTORY ${WORK})
    file(COPY ${SAMPLE} DESTINATION ${WORK})
    get_filename_component(name ${SAMPLE} NAME)
    set(diagram ${WORK}/${name})
    set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
    # On the virtual display, whatever platform the test suites run on.
    set(ENV{QT_QPA_PLATFORM} xcb)
    # The keyboard map reader of the toolkit's X11 start-up (libxkbcommon-x11) copies a name with strndup from a
    # buffer its length bounds, which strict string checks take for an overflow; the other checks stay.
    set(asan_options "$ENV{ASAN_OPTIONS}")
    if(DEFINED ENV{ASAN_OPTIONS})
        set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:strict_string_checks=0")
    endif()
    set(ENV{TEZOMA_EXIT_AFTER_MS} 60000)
    execute_process(COMMAND xvfb-run -a -s "-screen 0 1600x1000x24" ${script} ${PROGRAM} ${diagram} ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 150)
    set(ENV{QT_QPA_PLATFORM} offscreen)
    if(DEFINED ENV{ASAN_OPTIONS})
        set(ENV{ASAN_OPTIONS} "${asan_options}")
    endif()
    get_filename_component(script_name ${script} NAME)
    check_ended_cleanly("${script_name}" "${result}" "${output}" "${errors}")
    if(output MATCHES "message: |title: ")
        message(FATAL_ERROR "the program showed a message or did not end by File Exit:\n${output}")
    endif()
    set(DIAGRAM ${diagram} PARENT_SCOPE)
    set(DRIVEN_OUTPUT "${output}" PARENT_SCOPE)
endfunction()

# read_outline(<diagram> <variable>): the outline and statements of a saved diagram as ${OUTLINE} prints them.
function(read_outline diagram variable)
    execute_process(COMMAND ${OUTLINE} ${diagram} RESULT_VARIABLE read OUTPUT_VARIABLE saved ERROR_VARIABLE unread)
    if(NOT read EQUAL 0)
        message(FATAL_ERROR "the saved diagram cannot be read:\n${unread}")
    endif()
    set(${variable} "${saved}" PARENT_SCOPE)
endfunction()
