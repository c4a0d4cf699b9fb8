#!/usr/bin/env bash
# format_into_program.sh <program> <diagram>: on the X display of the caller (a virtual one), starts the program
# on the diagram, zooms, formats and types through its menus with real key events (the format commands have no
# keys of their own; the View menu's mnemonic opens the menus, arrows walk them), saves with Ctrl+S and leaves
# by File > Exit. Ends with the program's own exit status.
set -euo pipefail
program=$1
diagram=$2
"$program" "$diagram" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tezoma Bracket Outliner' | head -n 1)
xdotool windowfocus --sync "$window"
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
