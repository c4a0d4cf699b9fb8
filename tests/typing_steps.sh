# The steps of the typing check (run by drive_program.sh). The insertion point stands at the start of the
# first statement's text; the diagram is saved with Ctrl+S and the program left by File > Exit from the
# keyboard.
xdotool type --delay 30 'Now '
xdotool key --delay 30 Return
xdotool type --delay 30 'café x'
xdotool key --delay 30 BackSpace Delete alt+c ctrl+Return
xdotool key --delay 30 ctrl+s
xdotool key --delay 200 alt+f x
