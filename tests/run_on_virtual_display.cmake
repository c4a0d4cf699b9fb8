# copy_into_work(<file> <variable>): an empty ${WORK} holding a copy of the file, whose path goes to the variable.
function(copy_into_work file variable)
    file(REMOVE_RECURSE ${WORK})
    file(MAKE_DIRECTORY ${WORK})
    file(COPY ${file} DESTINATION ${WORK})
    get_filename_component(name ${file} NAME)
    set(${variable} ${WORK}/${name} PARENT_SCOPE)
endfunction()

# run_on_virtual_display(<script> <output variable> <args>...): runs a script that drives the built program
# under a virtual X display of its own (xvfb-run) and fails unless it ended with 0, the sanitizers said nothing
# and the program neither showed a message nor had to end itself. The program takes the X11 platform whatever
# the tests around run on, keeps its settings in ${WORK}/config, writes out any message box instead of waiting
# for an answer, and ends itself after a minute should File Exit fail.
function(run_on_virtual_display script output_variable)
    set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
    set(ENV{TEZOMA_EXIT_AFTER_MS} 60000)
    # The X11 keyboard library hands strndup a buffer without a closing zero, which the strict string checks
    # take for an overflow. Only the script's programs take the X11 platform: the tools that read their files
    # afterwards run where the tests run.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=xcb
            "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:strict_string_checks=0" xvfb-run -a -s "-screen 0 1600x1000x24" ${script}
            ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 150)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${script} ended with ${result}:\n${output}\n${errors}")
    endif()
    if(errors MATCHES "ERROR: AddressSanitizer|runtime error|LeakSanitizer")
        message(FATAL_ERROR "the sanitizers complained:\n${errors}")
    endif()
    if(output MATCHES "message: |title: ")
        message(FATAL_ERROR "the program showed a message or did not end by File Exit:\n${output}")
    endif()
    set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()
