#!/usr/bin/env bash
# copy_between_programs.sh <program> <diagram>: on the X display of the caller (a virtual one), starts one copy
# of the program on a new diagram and types a statement there; a double click selects it and Ctrl+C copies
# it. What the clipboard then offers is written to the standard output, as other programs read it (xclip).
# A second copy of the program, on the diagram, pastes the statement above the first statement of the
# expansion with Ctrl+Shift+V and, after xclip has put plain text on the clipboard, that text with Ctrl+V;
# Ctrl+S saves it and File Exit ends it. Ends with the second program's exit status; the first, which only
# served the clipboard, is stopped.
set -euo pipefail
program=$1
diagram=$2
title='^Tezoma Bracket Outliner'

# A point on the diagram's ink below the toolbars: "whole" is near the right end of all the ink, halfway
# down; "top" is near the right end of the densest row of the topmost line of text.
ink_point() {
    xwd -root -silent | convert xwd:- -strip ppm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
magic, size, depth, pixels = data.split(b"\n", 3)
w, h = map(int, size.split())
ink = [(x, y) for y in range(90, 500) for x in range(600)
       if max(pixels[(y * w + x) * 3:(y * w + x) * 3 + 3]) < 80]
if sys.argv[1] == "top":
    top = min(y for x, y in ink)
    rows = {}
    for x, y in ink:
        if y < top + 20:
            rows.setdefault(y, []).append(x)
    row = max(rows, key=lambda y: len(rows[y]))
    print(max(rows[row]) - 5, row)
else:
    print(max(x for x, y in ink) - 8, (min(y for x, y in ink) + max(y for x, y in ink)) // 2)' "$1"
}

"$program" &
first=$!
trap 'kill "$first" "${second:-}" 2>/dev/null || true' EXIT
window=$(timeout 60 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
xdotool windowfocus --sync "$window"
xdotool type --delay 30 'Copied from A'
sleep 0.5
# The statement's text is the only ink below the toolbars: a double click on it selects the statement.
read -r x y < <(ink_point whole)
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
sleep 0.3
xdotool key --delay 30 ctrl+c
sleep 0.5
echo "targets: $(xclip -o -selection clipboard -t TARGETS | tr '\n' ' ')"
echo "text: $(xclip -o -selection clipboard -t UTF8_STRING | od -An -c | tr -s ' \n' ' ')"
echo "statements: $(xclip -o -selection clipboard -t application/x-tezoma-statements-private | od -An -tx1 | head -n 1)"

"$program" "$diagram" &
second=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "$title.*$(basename "$diagram")" | head -n 1)
xdotool windowfocus --sync "$window"
sleep 0.5
# A click in the text of the first statement of the expansion; the copied statement goes above it.
read -r x y < <(ink_point top)
xdotool mousemove "$x" "$y" click 1
sleep 0.3
xdotool key --delay 50 ctrl+shift+v
sleep 0.3
printf 'Von au\xc3\x9fen\nzwei' | xclip -selection clipboard -i
sleep 0.3
xdotool key --delay 50 ctrl+v ctrl+s
xdotool key --delay 200 alt+f x
wait "$second"
