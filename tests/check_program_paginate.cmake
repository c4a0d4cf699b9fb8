# Paginates a diagram in the built program under a virtual X display: a copy of the chapters diagram (twelve
# chapters of eight steps, taller than a page) is opened, Format > Paginate chosen from the keyboard, the
# diagram saved with Ctrl+S and the program left by File Exit. The file read back must hold page breaks at
# chapters, none at the plan itself or at a step, and every page number 0.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DIAGRAM} DESTINATION ${WORK})
get_filename_component(name ${DIAGRAM} NAME)
set(diagram ${WORK}/${name})
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
# Nobody answers message boxes: the program writes them out; and should File Exit fail, the program still
# ends after a minute, saying so.
set(ENV{TEZOMA_EXIT_AFTER_MS} 60000)
execute_process(COMMAND xvfb-run -a -s "-screen 0 1600x1000x24" ${CMAKE_CURRENT_LIST_DIR}/paginate_in_program.sh
        ${PROGRAM} ${diagram}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 150)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the paginating run ended with ${result}:\n${output}\n${errors}")
endif()
if(errors MATCHES "ERROR: AddressSanitizer|runtime error|LeakSanitizer")
    message(FATAL_ERROR "the sanitizers complained:\n${errors}")
endif()
if(output MATCHES "message: |title: ")
    message(FATAL_ERROR "the program showed a message or did not end by File Exit:\n${output}")
endif()
execute_process(COMMAND ${OUTLINE} ${diagram} RESULT_VARIABLE read OUTPUT_VARIABLE saved ERROR_VARIABLE unread)
if(NOT read EQUAL 0)
    message(FATAL_ERROR "the saved diagram cannot be read:\n${unread}")
endif()
# The outline shows each statement's flags in hex after its text: 1 is the page break.
string(REGEX MATCHALL "\\[Chapter [0-9]+\\]{1}" breaks "${saved}")
list(LENGTH breaks count)
if(count EQUAL 0)
    message(FATAL_ERROR "no chapter became a page break:\n${saved}")
endif()
if(saved MATCHES "\\[The plan\\]{" OR saved MATCHES "\\[Step [0-9.]+\\]{")
    message(FATAL_ERROR "the plan or a step got a flag:\n${saved}")
endif()
if(saved MATCHES " page [1-9]")
    message(FATAL_ERROR "a page number is left:\n${saved}")
endif()
