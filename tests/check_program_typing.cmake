# Types into the built program with real key events under a virtual X display: a copy of the sample diagram
# is opened, text with a line break and a character beyond ASCII typed, a character deleted each way, the
# complement bar set with its key and a new statement refused at the first statement; Ctrl+S saves and File
# Exit ends the program. The file is then read back and must hold exactly that.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SAMPLE} DESTINATION ${WORK})
get_filename_component(name ${SAMPLE} NAME)
set(diagram ${WORK}/${name})
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
# Nobody answers message boxes: the program writes them out; and should File Exit fail, the program still
# ends after a minute, saying so.
set(ENV{TEZOMA_EXIT_AFTER_MS} 60000)
execute_process(COMMAND xvfb-run -a -s "-screen 0 1600x1000x24" ${CMAKE_CURRENT_LIST_DIR}/type_into_program.sh
        ${PROGRAM} ${diagram}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 150)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the typing run ended with ${result}:\n${output}\n${errors}")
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
# Enter split the first statement's text; the Backspace took the x, Delete the S after the caret; Alt+C set
# the complement bar (flag 2); the rest is as it was.
set(expected "outline: [Now /caf\\xE9 hip the order]{2}([Stock is |on hand(")
string(FIND "${saved}" "${expected}" at)
if(NOT at EQUAL 0)
    message(FATAL_ERROR "the saved diagram is not what was typed:\n${saved}\nexpected it to begin:\n${expected}")
endif()
# Ctrl+Enter at the first statement made nothing: the last statement still closes the outline.
if(NOT saved MATCHES "^outline: [^\n]* \\[Carrier booked[^]\n]*\\]\\)\n")
    message(FATAL_ERROR "the first statement got a sibling:\n${saved}")
endif()
# The first statement's text in the default font.
if(NOT saved MATCHES "\nflags 2 spare 0 page 0 attrs 01011 text / 'Now ' Arial 100 c0 s0 / 'caf\\\\xE9 hip the order' Arial 100 c0 s0\n")
    message(FATAL_ERROR "the first statement was not saved as typed:\n${saved}")
endif()
