#!/usr/bin/env bash
# paginate_in_program.sh <program> <diagram>: on the X display of the caller (a virtual one), starts the program
# on the diagram, runs Format > Paginate from the keyboard (Alt to the menu bar, O for Format, P for Paginate),
# saves with Ctrl+S and leaves by File > Exit. Ends with the program's own exit status.
set -euo pipefail
program=$1
diagram=$2
"$program" "$diagram" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tezoma Bracket Outliner' | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key --delay 200 alt o p
xdotool key --delay 200 ctrl+s
xdotool key --delay 200 alt+f x
wait "$pid"
