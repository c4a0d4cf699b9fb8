# Zooms, formats and types in the built program through its menus with real key events under a virtual X
# display: 50 %, Bold for the next text, "Zz " typed at the start of the first statement, right alignment for
# it, back to 100 %; Ctrl+S saves and File Exit ends the program. The file read back must hold exactly that:
# the typed text bold, the first statement aligned right, every other text in its own size as before the zoom.
include(${CMAKE_CURRENT_LIST_DIR}/drive_program.cmake)
drive_program(${CMAKE_CURRENT_LIST_DIR}/format_into_program.sh)
read_outline(${DIAGRAM} saved)
if(NOT saved MATCHES "^outline: \\[Zz \\(1\\)\\|Ship the order\\]\\(\\[Stock is ")
    message(FATAL_ERROR "the bold text was not typed at the first statement's start:\n${saved}")
endif()
# Text alignment 2, the other attributes as they were; then every statement's text as the sample holds it.
set(lines
    "\nflags 0 spare 0 page 0 attrs 21011 text / 'Zz ' Arial 100 c0 s1 'Ship the order' Arial 100 c0 s0\n"
    " attrs 01011 text / 'Stock is ' Arial 100 c0 s0 'on hand' Arial 100 c0 s1\n"
    " attrs 01011 note 'Cleared funds only' text / 'Payment ' Times New Roman 120 c1 s0 'cleared' Times New Roman 120 c1 s2 / 'by the bank' Arial 100 c0 s0\n"
    " attrs 01011 text / 'Account on hold' Arial 140 c3 s1\n"
    " attrs 01011 text / 'Credit review pending' Arial 100 c0 s0\n"
    " attrs 01011 text / 'Carrier booked' Arial 100 c0 s4\n")
foreach(line ${lines})
    string(FIND "${saved}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the saved diagram lacks the line\n${line}\nit holds:\n${saved}")
    endif()
endforeach()
