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
