#!/usr/bin/env bash
# type_into_program.sh <program> <diagram>: on the X display of the caller (a virtual one), starts the program
# on the diagram, types into it with real key events, saves it with Ctrl+S and leaves by File > Exit from the
# keyboard. Ends with the program's own exit status.
set -euo pipefail
source "$(dirname "$0")/program_window.sh"
start_program "$1" "$2"
# The insertion point stands at the start of the first statement's text.
xdotool type --delay 30 'Now '
xdotool key --delay 30 Return
xdotool type --delay 30 'café x'
xdotool key --delay 30 BackSpace Delete alt+c ctrl+Return
xdotool key --delay 30 ctrl+s
xdotool key --delay 200 alt+f x
wait "$pid"
