# Sourced by the scripts that drive the program with real key events, with their arguments <program> <diagram>:
# starts the program on the diagram in the background (its id in pid), stops it should the script end early,
# and gives its main window the keyboard.
program=$1
diagram=$2
"$program" "$diagram" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# The main window once it shows the diagram (the splash comes first).
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Tezoma Bracket Outliner - \\[$(basename "$diagram")" | head -n 1)
xdotool windowfocus --sync "$window"
