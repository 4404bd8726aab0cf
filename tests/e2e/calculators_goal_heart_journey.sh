#!/usr/bin/env bash
# Journey: the goal weight projection and the heart rate calculator driven with the
# keyboard alone in a real terminal, with their printouts checked in LPT1.PRN.
#
#   tests/e2e/calculators_goal_heart_journey.sh <trimwell binary> <data folder>

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The printer is the spool file in the working folder, whatever the caller's setting.
start 80 25 TRIMWELL_PRINTER= "$E2E_PROGRAM"
wait_for "The Trimwell"

# Waits until LPT1.PRN holds at least N bytes.
wait_printed() {
  local _
  for _ in $(seq 1 100); do
    [[ -f "$WORK/LPT1.PRN" && $(stat -c %s "$WORK/LPT1.PRN") -ge $1 ]] && return 0
    sleep 0.05
  done
  fail "LPT1.PRN does not hold $1 bytes"
}

# Skill-Areas, fifth item "Goal Projections".
send Escape s
wait_for "Goal Projections"
send Down Down Down Down Enter
wait_for " Goal Weight Projections "
expect_row 3 "File  Print  Compute totals  Help(F1)"
# Centred: 65 columns wide from column 8, 21 rows high from row 2.
[[ "$(column_of 2 "╔")" -eq 8 ]] || fail "the window does not start at column 8"
[[ "$(char_at 22 72)" == "╝" ]] || fail "the window does not end at row 22, column 72"
expect_screen "│200   │"
expect_screen "│160   │"
expect_screen "│1.5   │"

# The list has the focus; Tab selects each box's text, so typing replaces it. Then Tab
# to the button and press it.
send Tab
type_text "200"
send Tab
type_text "160"
send Tab
type_text "1.5"
send Tab Enter
wait_for "Week # 1   Weight =200.00"
expect_row 5 "Week # 1   Weight =200.00"
expect_row 20 "Week # 16   Weight =177.50"
expect_screen "│ 27  │"
# Tab past the total box back to the list, then to its end.
send Tab Tab End
wait_for "Week # 27   Weight =161.00"

# Print > Print Window Data, confirmed with OK: the heading and the 27 weeks.
send Escape p
wait_for "Print Window Data"
send Down Enter
wait_for "Print Goal Wt. List"
expect_screen "You are about to print the list"
expect_screen "DO YOU WANT TO CONTINUE?"
send Enter
wait_gone "Print Goal Wt. List"
{
  printf ' ***** Weight Loss Projection to lose from 200 lbs. to 160 lbs. ***\r\n'
  printf '   at a rate of 1.5 lbs. a week and take  27 weeks to reach goal.\r\n\r\n'
  for k in $(seq 1 27); do
    printf '         Week # %d   Weight =%d.%s\r\n' "$k" $(((400 - 3 * (k - 1)) / 2)) \
      "$([[ $((k % 2)) -eq 0 ]] && echo 50 || echo 00)"
  done
} >"$E2E_STATE/goal.prn"
goal_size=$(stat -c %s "$E2E_STATE/goal.prn")
wait_printed "$goal_size"
cmp -s "$WORK/LPT1.PRN" "$E2E_STATE/goal.prn" ||
  fail "the projection printout differs: $(od -c "$WORK/LPT1.PRN" | head -20)"

# F5 computes too, from the boxes as they stand.
send Tab Tab
type_text "180"
send Tab
type_text "2"
send F5
wait_for "│ 11  │"
expect_screen "Week # 11   Weight =180.00"

# File > Exit: the main window is in front again.
send Escape f x
wait_gone " Goal Weight Projections "
expect_screen "Lose the weight you want to lose."

# Skill-Areas, ninth item "Heart Rate Calculator": the main window is hidden.
send Escape s
wait_for "Heart Rate Calculator"
send Down Down Down Down Down Down Down Down Enter
wait_for " Heart Rate Exercise Calculator "
expect_row 1 "File  Print  Compute(F5)  Help(F1)"
[[ "$(column_of 0 "╔")" -eq 4 ]] || fail "the heart window does not start at column 4"
# The main window's left border would be at column 2.
[[ "$(char_at 10 2)" == " " ]] || fail "the main window is still shown"
expect_screen "│3        │"

# The age box has the focus: age 40, Tab, resting pulse 70, F5.
type_text "40"
send Tab
type_text "70"
send F5
wait_for "│ 163.5   │"
expect_screen "│ 180     │"
expect_screen "│ 136     │"

# Print > Print Screen, confirmed: the image waits in the open printer stream until the
# program ends.
send Escape p
wait_for "Print Screen"
send Enter
wait_for "Print Main Screen"
send Enter
wait_gone "Print Main Screen"

# Help > How & Info shows the help over the window; quitting it comes back here with the
# main window still hidden.
send Escape h
wait_for "About"
send Enter
wait_for "HELP: HEART RATE CALCULATOR"
send Escape f q
wait_gone "HELP: HEART RATE CALCULATOR"
wait_for "│ 163.5   │"
[[ "$(char_at 10 2)" == " " ]] || fail "the main window came back with the viewer's quit"

# File > Exit shows the main window again.
send Escape f x
wait_gone " Heart Rate Exercise Calculator "
wait_for "Lose the weight you want to lose."
[[ "$(column_of 2 "╔")" -eq 2 ]] || fail "the main window is not back at column 2"

exit_program

# The heart window's image was released at the end, after the projection.
wait_printed $((goal_size + 24 * 73))
[[ $(stat -c %s "$WORK/LPT1.PRN") -eq $((goal_size + 24 * 73)) ]] ||
  fail "LPT1.PRN holds $(stat -c %s "$WORK/LPT1.PRN") bytes"
cmp -s -n "$goal_size" "$WORK/LPT1.PRN" "$E2E_STATE/goal.prn" || fail "the projection changed"
tail -c $((24 * 73)) "$WORK/LPT1.PRN" >"$E2E_STATE/heart.prn"
mapfile -t image < <(tr -d '\r' <"$E2E_STATE/heart.prn")
[[ ${#image[@]} -eq 24 ]] || fail "the image has ${#image[@]} lines"
[[ "${image[0]}" == "+------------------ Heart Rate Exercise Calculator -------------------+" ]] ||
  fail "the image's top line is: ${image[0]}"
[[ "${image[15]}" == *"Absolute MAX heart rate for your age====>   | 180     |"* ]] ||
  fail "the maximum is not printed: ${image[15]}"
[[ "${image[21]}" == *"High End Aerobic Training rate is===>      | 163.5   |"* ]] ||
  fail "the high end is not printed: ${image[21]}"
if grep -q $'\f' "$WORK/LPT1.PRN"; then fail "a page eject was printed"; fi
echo "goal and heart journey: ok"
