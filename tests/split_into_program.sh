#!/usr/bin/env bash
# split_into_program.sh <program> <diagram> <screen_ink>: on the X display of the caller (a virtual one), starts
# the program on the sample diagram, drags the split box above the vertical scroll bar down to split the window
# into two panes, clicks into the lower pane's first statement, types at its start, saves with Ctrl+S and leaves
# by File > Exit from the keyboard. Ends with the program's own exit status.
set -euo pipefail
ink=$3
source "$(dirname "$0")/program_window.sh"
start_program "$1" "$2"
sleep 2
# Right of the diagram, the first mark below the toolbars is the scroll bar's up arrow; the split box is above it.
read -r ax ay aw ah < <("$ink" 1560 60 1600 400)
x=$((ax + aw / 2))
xdotool mousemove "$x" $((ay - 8))
sleep 0.3
xdotool mousedown 1
sleep 0.3
xdotool mousemove "$x" 300
sleep 0.3
xdotool mousemove "$x" 560
sleep 0.3
xdotool mouseup 1
sleep 1
# The lower pane shows the diagram too: its first statement's handle is the leftmost mark below the split, and
# the text stands right of it and a little lower.
read -r hx hy hw hh < <("$ink" 0 575 60 900)
xdotool mousemove $((hx + hw + 20)) $((hy + 5))
sleep 0.3
xdotool click 1
sleep 0.5
xdotool key --delay 100 Home
xdotool type --delay 50 'Pane '
sleep 0.5
xdotool key --delay 200 ctrl+s
xdotool key --delay 300 alt+f x
wait "$pid"
