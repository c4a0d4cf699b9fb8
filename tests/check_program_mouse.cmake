# Works the built program with real mouse and key events under a virtual X display (mouse_into_program.sh): a
# copy of the sample diagram is opened, changed with clicks, a drag and the navigation keys, saved with Ctrl+S,
# and the file read back must hold exactly those changes.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SAMPLE} DESTINATION ${WORK})
get_filename_component(name ${SAMPLE} NAME)
set(diagram ${WORK}/${name})
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
# The program and the screen reader show on the virtual display, whatever the caller set.
set(ENV{QT_QPA_PLATFORM} xcb)
# Nobody answers message boxes: the program writes them out; and should File Exit fail, the program still
# ends after a minute, saying so.
set(ENV{TEZOMA_EXIT_AFTER_MS} 60000)
execute_process(COMMAND xvfb-run -a -s "-screen 0 1600x1000x24" ${CMAKE_CURRENT_LIST_DIR}/mouse_into_program.sh
        ${PROGRAM} ${diagram} ${INK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 150)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the mouse run ended with ${result}:\n${output}\n${errors}")
endif()
if(errors MATCHES "ERROR: AddressSanitizer|runtime error|LeakSanitizer")
    message(FATAL_ERROR "the sanitizers complained:\n${errors}")
endif()
if(output MATCHES "message: |title: ")
    message(FATAL_ERROR "the program showed a message or did not end by File Exit:\n${output}")
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${OUTLINE} ${diagram} RESULT_VARIABLE read OUTPUT_VARIABLE saved ERROR_VARIABLE unread)
if(NOT read EQUAL 0)
    message(FATAL_ERROR "the saved diagram cannot be read:\n${unread}")
endif()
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
