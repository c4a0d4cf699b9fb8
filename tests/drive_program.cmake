include(${CMAKE_CURRENT_LIST_DIR}/run_program.cmake)

# drive_program(<steps> <diagram> <output variable>): runs the built program ${PROGRAM} on a diagram under a
# virtual X display through drive_program.sh with the steps (xdotool commands that end with File Exit), its
# settings in ${WORK}/config, and fails unless it ended by itself, cleanly, without a message or a complaint
# of the sanitizers. Nobody answers message boxes: the program writes them out; and should File Exit fail,
# the program still ends after a minute, saying so.
function(drive_program steps diagram output_variable)
    set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
    set(ENV{TEZOMA_EXIT_AFTER_MS} 60000)
    # The program shows its window on the virtual display, whatever platform the test run chose for itself.
    # The X keyboard library hands strndup a keymap name without a terminating zero, which is sound within the
    # length given but which the sanitizer's strict string checks take for an overflow.
    set(asan "strict_string_checks=0")
    if(DEFINED ENV{ASAN_OPTIONS})
        set(asan "$ENV{ASAN_OPTIONS}:${asan}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=${asan}
            xvfb-run -a -s "-screen 0 1600x1000x24" ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/drive_program.sh ${PROGRAM}
            ${diagram} ${steps}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 150)
    fail_unless_clean("the run of ${steps}" "${result}" "${output}" "${errors}")
    if(output MATCHES "message: |title: ")
        message(FATAL_ERROR "the program showed a message or did not end by File Exit:\n${output}")
    endif()
    set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

# read_outline(<diagram> <variable>): the saved diagram as ${OUTLINE} prints it.
function(read_outline diagram variable)
    execute_process(COMMAND ${OUTLINE} ${diagram} RESULT_VARIABLE read OUTPUT_VARIABLE saved ERROR_VARIABLE unread)
    if(NOT read EQUAL 0)
        message(FATAL_ERROR "the saved diagram cannot be read:\n${unread}")
    endif()
    set(${variable} "${saved}" PARENT_SCOPE)
endfunction()

# fresh_copy(<fixture> <variable>): an empty ${WORK} holding a copy of the fixture, whose path goes to the
# variable.
function(fresh_copy fixture variable)
    file(REMOVE_RECURSE ${WORK})
    file(MAKE_DIRECTORY ${WORK})
    file(COPY ${fixture} DESTINATION ${WORK})
    get_filename_component(name ${fixture} NAME)
    set(${variable} ${WORK}/${name} PARENT_SCOPE)
endfunction()
