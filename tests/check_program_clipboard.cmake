# Copies and pastes between two running copies of the built program and another program (xclip) under a
# virtual X display: a statement typed and copied in the first copy is offered in the program's own formats
# and as plain text, the second copy pastes it into the diagram and then the plain text another program put
# on the clipboard, saves and ends by File Exit. The saved diagram must hold both.
include(${CMAKE_CURRENT_LIST_DIR}/drive_program.cmake)
drive_program(${CMAKE_CURRENT_LIST_DIR}/copy_between_programs.sh)
set(output "${DRIVEN_OUTPUT}")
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
read_outline(${DIAGRAM} saved)
set(expected "outline: [Ship the order]([Copied from A] [Von au\\xDFen/zweiStock is |on hand(")
string(FIND "${saved}" "${expected}" at)
if(NOT at EQUAL 0)
    message(FATAL_ERROR "the saved diagram does not hold what was pasted:\n${saved}\nexpected it to begin:\n${expected}")
endif()
