# fail_unless_clean(<what> <result> <output> <errors>): fails when a run ended with another status than 0 or the
# sanitizers complained in its errors.
function(fail_unless_clean what result output errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} ended with ${result}:\n${output}\n${errors}")
    endif()
    if(errors MATCHES "ERROR: AddressSanitizer|runtime error|LeakSanitizer")
        message(FATAL_ERROR "the sanitizers complained in ${what}:\n${errors}")
    endif()
endfunction()

# run_program(<path> <output variable> <errors variable>): starts the built program ${PROGRAM} offscreen on the
# path, its settings in ${WORK}/config, lets it come up and end itself as File Exit would, and fails unless it
# ended by itself, cleanly and without a complaint of the sanitizers. A program that hangs is stopped and fails.
function(run_program path output_variable errors_variable)
    set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
    set(ENV{QT_QPA_PLATFORM} offscreen)
    set(ENV{TEZOMA_EXIT_AFTER_MS} 3000)
    execute_process(COMMAND ${PROGRAM} ${path}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
    fail_unless_clean("the program on ${path}" "${result}" "${output}" "${errors}")
    set(${output_variable} "${output}" PARENT_SCOPE)
    set(${errors_variable} "${errors}" PARENT_SCOPE)
endfunction()

# drive_program(<script> <outline variable>): on a virtual X display runs the script on a fresh copy of
# ${SAMPLE} in ${WORK}; the script starts ${PROGRAM} on it, drives it with real key events, saves and leaves by
# File Exit. Fails unless that ended cleanly without a message box or a complaint of the sanitizers, then reads
# the saved diagram back through ${OUTLINE} into the variable. Message boxes are written out, not answered;
# should File Exit fail, the program still ends after a minute, saying so.
function(drive_program script outline_variable)
    file(REMOVE_RECURSE ${WORK})
    file(MAKE_DIRECTORY ${WORK})
    file(COPY ${SAMPLE} DESTINATION ${WORK})
    get_filename_component(name ${SAMPLE} NAME)
    set(diagram ${WORK}/${name})
    set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
    set(ENV{TEZOMA_EXIT_AFTER_MS} 60000)
    # On the virtual display, whatever platform the test suites run on. Its keyboard library trips the
    # sanitizer's strict string checks, which asan.supp says why and lets pass.
    set(ENV{QT_QPA_PLATFORM} xcb)
    if(DEFINED ENV{ASAN_OPTIONS})
        set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:suppressions=${CMAKE_CURRENT_FUNCTION_LIST_DIR}/asan.supp")
    endif()
    execute_process(COMMAND xvfb-run -a -s "-screen 0 1600x1000x24" ${script} ${PROGRAM} ${diagram}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 150)
    fail_unless_clean("the run of ${script}" "${result}" "${output}" "${errors}")
    if(output MATCHES "message: |title: ")
        message(FATAL_ERROR "the program showed a message or did not end by File Exit:\n${output}")
    endif()
    set(ENV{QT_QPA_PLATFORM} offscreen)
    execute_process(COMMAND ${OUTLINE} ${diagram} RESULT_VARIABLE read OUTPUT_VARIABLE saved ERROR_VARIABLE unread)
    if(NOT read EQUAL 0)
        message(FATAL_ERROR "the saved diagram cannot be read:\n${unread}")
    endif()
    set(${outline_variable} "${saved}" PARENT_SCOPE)
endfunction()
