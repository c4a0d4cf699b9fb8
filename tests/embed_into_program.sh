#!/usr/bin/env bash
# embed_into_program.sh <program> <diagram> <screen_ink>: on the X display of the caller (a virtual one), starts
# the program on a diagram whose first statement's text begins with a diagram object, double-clicks the object
# to edit it in place, types at the start of its diagram, ends the editing with Esc, saves with Ctrl+S and
# leaves by File > Exit from the keyboard. Ends with the program's own exit status.
set -euo pipefail
ink=$3
source "$(dirname "$0")/program_window.sh"
start_program "$1" "$2"
sleep 2
# Below the toolbars the first statement's handle is the leftmost mark; the object's frame is the next.
read -r hx hy hw hh < <("$ink" 0 90 60 950)
read -r ox oy ow oh < <("$ink" $((hx + hw + 1)) 90 700 950)
xdotool mousemove $((ox + ow / 2)) $((oy + oh / 2))
sleep 0.5
xdotool click 1
sleep 0.5
xdotool click --repeat 2 --delay 80 1
sleep 1.5
xdotool type --delay 50 'Xy '
sleep 0.5
xdotool key --delay 200 Escape
xdotool key --delay 200 ctrl+s
xdotool key --delay 300 alt+f x
wait "$pid"
