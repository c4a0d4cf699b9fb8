# The steps of the pagination check (run by drive_program.sh): Format > Paginate from the keyboard (Alt to
# the menu bar, O for Format, P for Paginate), Ctrl+S to save and File > Exit.
xdotool key --delay 200 alt o p
xdotool key --delay 200 ctrl+s
xdotool key --delay 200 alt+f x
