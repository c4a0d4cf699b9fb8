#!/usr/bin/env bash
# format_into_program.sh <program> <diagram>: on the X display of the caller (a virtual one), starts the program
# on the diagram, zooms, formats and types through its menus with real key events (the format commands have no
# keys of their own; the View menu's mnemonic opens the menus, arrows walk them), saves with Ctrl+S and leaves
# by File > Exit. Ends with the program's own exit status.
set -euo pipefail
source "$(dirname "$0")/program_window.sh"
start_program "$1" "$2"
# View > Scale (its last item; Up wraps to it) > 50%.
xdotool key --delay 100 alt+v Up Right Down Down Down Down Return
# Format (right of View) > Font Style > Bold: for the text typed next, at the start of the first statement.
xdotool key --delay 100 alt+v Right Right Return
xdotool type --delay 30 'Zz '
# Format > Text Alignment > Right, for the first statement.
xdotool key --delay 100 alt+v Right Down Right Down Down Return
# View > Scale > 100% again.
xdotool key --delay 100 alt+v Up Right Down Down Return
xdotool key --delay 30 ctrl+s
xdotool key --delay 200 alt+f x
wait "$pid"
