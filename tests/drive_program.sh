#!/usr/bin/env bash
# drive_program.sh <program> <diagram> <steps>: on the X display of the caller (a virtual one), starts the
# program on the diagram, focuses its window and runs the steps, a file of xdotool commands that should end
# the program (File > Exit); ends with the program's own exit status.
set -euo pipefail
program=$1
diagram=$2
steps=$3
"$program" "$diagram" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tezoma Bracket Outliner' | head -n 1)
xdotool windowfocus --sync "$window"
# shellcheck source=/dev/null
source "$steps"
wait "$pid"
