#!/usr/bin/env bash
# paginate_into_program.sh <program> <diagram>: on the X display of the caller (a virtual one), starts the program
# on the diagram, chooses Format > Paginate from the keyboard (Alt to the menu bar, O for Format, P for Paginate),
# saves with Ctrl+S and leaves by File > Exit. Ends with the program's own exit status.
set -euo pipefail
source "$(dirname "$0")/program_window.sh"
start_program "$1" "$2"
xdotool key --delay 200 alt o p
xdotool key --delay 200 ctrl+s
xdotool key --delay 200 alt+f x
wait "$pid"
