# A terminal larger than 80 x 25 shows the screen centred (rounding down), the desktop
# around it, and the mouse lands where the screen is drawn.

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

click() { _tmux send-keys -t "$E2E_TARGET" -l $'\e[<0;'"$(($1 + 1))"';'"$(($2 + 1))"'M'$'\e[<0;'"$(($1 + 1))"';'"$(($2 + 1))"'m'; }

# expect_main_window_at LEFT TOP: the main window's frame where the 80 x 25 screen, placed
# at (LEFT, TOP), puts it (columns 2 to 78, rows 2 to 22 of the screen).
expect_main_window_at() {
  local left="$1" top="$2"
  local deadline=$((SECONDS + 5))
  until [[ "$(char_at $((top + 2)) $((left + 2)))" == "╔" ]]; do
    ((SECONDS < deadline)) || fail "no top-left corner at $left, $top"
    sleep 0.05
  done
  [[ "$(char_at $((top + 22)) $((left + 78)))" == "╝" ]] || fail "no bottom-right corner"
  expect_row $((top + 3)) "║ Exit  Skill-Areas  Help  About"
  # The margin is the desktop: drawn as the screen's own desktop cells, unlike the window.
  [[ "$(cell 0 0)" == "$(cell "$top" "$left")" ]] || fail "the margin is not the desktop"
  [[ "$(cell 0 0)" != "$(cell $((top + 4)) $((left + 4)))" ]] || fail "no window colour"
}

start 120 40
expect_main_window_at 20 7
# A click where the title would be on an 80 x 25 terminal is beside the screen: nothing.
about="$(column_of 10 "About")"
((about > 20)) || fail "no About title on the menu bar"
click $((about - 20)) 3
sleep 0.3
! shows "The Programs" || fail "a click beside the screen opened a menu"
# A click on the title where it is drawn opens it, and one on its second item chooses it.
click "$about" 10
wait_for "The Programs"
click "$about" 13
wait_for "Program and Author"
send Enter
wait_gone "Program and Author"

# Resized: placed again, odd sizes rounding down.
resize 101 30
expect_main_window_at 10 2
resize 80 25
expect_main_window_at 0 0
exit_program
echo "large terminal journey passed"
