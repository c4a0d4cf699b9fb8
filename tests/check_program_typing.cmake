# Types into the built program with real key events under a virtual X display: a copy of the sample diagram
# is opened, text with a line break and a character beyond ASCII typed, a character deleted each way, the
# complement bar set with its key and a new statement refused at the first statement; Ctrl+S saves and File
# Exit ends the program. The file is then read back and must hold what was typed.
include(${CMAKE_CURRENT_LIST_DIR}/drive_program.cmake)
drive_program(${CMAKE_CURRENT_LIST_DIR}/type_into_program.sh)
read_outline(${DIAGRAM} saved)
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
