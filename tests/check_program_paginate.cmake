# Paginates a diagram in the built program under a virtual X display: a copy of the chapters diagram (twelve
# chapters of eight steps, taller than a page) is opened, Format > Paginate chosen from the keyboard, the
# diagram saved with Ctrl+S and the program left by File Exit. The file read back must hold page breaks at
# chapters, none at the plan itself or at a step, and every page number 0.
include(${CMAKE_CURRENT_LIST_DIR}/drive_program.cmake)
fresh_copy(${DIAGRAM} diagram)
drive_program(${CMAKE_CURRENT_LIST_DIR}/paginate_steps.sh ${diagram} output)
read_outline(${diagram} saved)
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
