#!/usr/bin/env bash
# mouse_into_program.sh <program> <diagram> <screen_ink>: on the X display of the caller (a virtual one), starts
# the program on the sample diagram and works it with real mouse and key events: the first statement's handle
# hides its expansion (the pointer follows the handle), a right click there sets its page break, a second click
# shows the expansion again; a drag from inside its text back past its start selects the text before the
# pressed character, which a typed Z replaces; then the navigation keys move into the expansion, to its end,
# down two statements, to a text start, into a hidden expansion and out again, typing a mark at each stop.
# Ctrl+S saves and File > Exit from the keyboard ends the program, whose exit status this script returns.
set -euo pipefail
ink=$3
source "$(dirname "$0")/program_window.sh"
start_program "$1" "$2"
sleep 2
pointer() {
    eval "$(xdotool getmouselocation --shell)"
}
# The first statement's handle is the leftmost mark below the toolbars.
read -r hx hy hw hh < <("$ink" 0 90 60 950)
x=$((hx + hw / 2))
y=$((hy + hh / 2))
xdotool mousemove "$x" "$y"
sleep 0.5
xdotool click 1
sleep 1
pointer
# Without its expansion the statement is no taller than its text: it moved up, and the pointer with it.
if [ "$Y" -ge "$y" ]; then
    echo "the pointer stayed at $X,$Y after the handle at $x,$y was clicked" >&2
    exit 3
fi
xdotool click 3
sleep 1
xdotool click 1
sleep 1
pointer
# The handle stands at the text's top left: the text lies right of it and a little lower.
xdotool mousemove $((X + 20)) $((Y + 5))
sleep 0.3
xdotool mousedown 1
sleep 0.3
xdotool mousemove $((X + 10)) $((Y + 5))
sleep 0.3
xdotool mousemove 0 $((Y + 5))
sleep 0.3
xdotool mouseup 1
sleep 0.5
xdotool type --delay 50 'Z'
xdotool key --delay 100 shift+Right End
xdotool type --delay 50 '!'
xdotool key --delay 100 shift+Down shift+Down Home
xdotool type --delay 50 '#'
xdotool key --delay 100 shift+Right
xdotool type --delay 50 '%'
xdotool key --delay 100 shift+Left
sleep 0.5
xdotool key --delay 100 ctrl+s
xdotool key --delay 300 alt+f x
wait "$pid"
