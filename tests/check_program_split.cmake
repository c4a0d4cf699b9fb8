# Splits a diagram window of the built program with a real drag of its split box under a virtual X display
# (split_into_program.sh) and types into the new pane: the pane must show the diagram (the script finds its
# first statement there), and the file saved afterwards must hold what was typed, the rest as it was.
include(${CMAKE_CURRENT_LIST_DIR}/drive_program.cmake)
drive_program(${CMAKE_CURRENT_LIST_DIR}/split_into_program.sh ${INK})
read_outline(${DIAGRAM} saved)
if(NOT saved MATCHES "^outline: \\[Pane Ship the order\\]\\(\\[Stock is \\|on hand\\(1\\)\\]")
    message(FATAL_ERROR "the text typed into the second pane is not in the saved diagram:\n${saved}")
endif()
