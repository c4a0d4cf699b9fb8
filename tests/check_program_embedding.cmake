# Edits a diagram object in place in the built program with real mouse and key events under a virtual X display
# (embed_into_program.sh): a copy of a diagram holding a diagram object and another program's picture is opened,
# the object double-clicked, typed into, its editing ended with Esc and the diagram saved with Ctrl+S. The file
# read back must hold the typed text in the object's diagram, and the rest as it was.
include(${CMAKE_CURRENT_LIST_DIR}/drive_program.cmake)
drive_program(${CMAKE_CURRENT_LIST_DIR}/embed_into_program.sh ${INK})
read_outline(${DIAGRAM} saved)
if(NOT saved MATCHES "^outline: \\[<obj>\\| and a picture \\|<obj>\\]\n")
    message(FATAL_ERROR "the container's text changed:\n${saved}")
endif()
if(NOT saved MATCHES "\nobject 1 outline: \\[Xy Inner\\]\n")
    message(FATAL_ERROR "the object's diagram does not hold what was typed into it:\n${saved}")
endif()
