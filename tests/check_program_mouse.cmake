# Works the built program with real mouse and key events under a virtual X display (mouse_into_program.sh): a
# copy of the sample diagram is opened, changed with clicks, a drag and the navigation keys, saved with Ctrl+S,
# and the file read back must hold exactly those changes.
include(${CMAKE_CURRENT_LIST_DIR}/drive_program.cmake)
drive_program(${CMAKE_CURRENT_LIST_DIR}/mouse_into_program.sh ${INK})
read_outline(${DIAGRAM} saved)
# The first statement: the Z in place of the characters before the pressed one, the page break set (flag 1),
# the expansion shown again. Its first statement ends in the mark typed at its end; two statements down, the
# mark at the start; the statement of the hidden expansion, shown while the caret was in it, took the third
# mark, and the expansion is hidden again (flag 8000). Between them the layout's marks of the operator labels.
set(expected "^outline: \\[Z[a-z ]*order\\]\\{1\\}\\(\\[Stock is \\|on hand!\\(1\\)\\]\\{[0-9a-f]+\\} \\[Payment \\(32\\)\\|cleared\\(34\\)/by the bank\\]\\{[0-9a-f]+\\} \\[#Account on hold\\(17\\)\\]\\{8002\\}\\(\\[%Credit review pending\\]\\) \\[Carrier booked\\(4\\)\\]\\)\n")
if(NOT saved MATCHES "${expected}")
    message(FATAL_ERROR "the saved diagram is not what the mouse and keys did:\n${saved}")
endif()
# The drag took at least the first character and left the end of the text.
if(saved MATCHES "^outline: \\[ZShip")
    message(FATAL_ERROR "the drag selected nothing:\n${saved}")
endif()
