# Copies and pastes between two running copies of the built program and another program (xclip) under a
# virtual X display: a statement typed and copied in the first copy is offered in the program's own formats
# and as plain text, the second copy pastes it into the diagram and then the plain text another program put
# on the clipboard, saves and ends by File Exit. The saved diagram must hold both.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SAMPLE} DESTINATION ${WORK})
get_filename_component(name ${SAMPLE} NAME)
set(diagram ${WORK}/${name})
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
set(ENV{TEZOMA_EXIT_AFTER_MS} 60000)
execute_process(COMMAND xvfb-run -a -s "-screen 0 1600x1000x24" ${CMAKE_CURRENT_LIST_DIR}/copy_between_programs.sh
        ${PROGRAM} ${diagram}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 150)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the run ended with ${result}:\n${output}\n${errors}")
endif()
if(errors MATCHES "ERROR: AddressSanitizer|runtime error|LeakSanitizer")
    message(FATAL_ERROR "the sanitizers complained:\n${errors}")
endif()
if(output MATCHES "message: |title: ")
    message(FATAL_ERROR "a program showed a message or did not end by File Exit:\n${output}")
endif()
# Other programs see the private formats, plain text and a picture; the plain text is the statement's export
# in UTF-8 with LF line ends, and the private block starts with its marker, a count of one and a used-font
# table in which font 0 is used.
foreach(target application/x-tezoma-statements-private UTF8_STRING image/png)
    if(NOT output MATCHES "targets: [^\n]*${target}")
        message(FATAL_ERROR "the clipboard does not offer ${target}:\n${output}")
    endif()
endforeach()
if(NOT output MATCHES "text: +\\\\n( +)C o p i e d +f r o m +A *\n")
    message(FATAL_ERROR "the plain text is not the statement's export:\n${output}")
endif()
if(NOT output MATCHES "statements: +ff 01 00 01 00 00 00")
    message(FATAL_ERROR "the private block does not begin as it should:\n${output}")
endif()
execute_process(COMMAND ${OUTLINE} ${diagram} RESULT_VARIABLE read OUTPUT_VARIABLE saved ERROR_VARIABLE unread)
if(NOT read EQUAL 0)
    message(FATAL_ERROR "the saved diagram cannot be read:\n${unread}")
endif()
set(expected "outline: [Ship the order]([Copied from A] [Von au\\xDFen/zweiStock is |on hand(")
string(FIND "${saved}" "${expected}" at)
if(NOT at EQUAL 0)
    message(FATAL_ERROR "the saved diagram does not hold what was pasted:\n${saved}\nexpected it to begin:\n${expected}")
endif()
