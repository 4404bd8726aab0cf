#!/usr/bin/env bash
# Journey: the unit converter in a real terminal. A conversion is chosen with the arrow
# keys and by typing a letter, values are converted in both directions, a refused value
# shows its box, and the item and the whole list are printed to LPT1.PRN.
#
#   tests/e2e/converter_journey.sh <trimwell binary> <data folder>

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The printer is the file LPT1.PRN in the working folder, whatever the caller's setting.
start 80 25 TRIMWELL_PRINTER= "$E2E_PROGRAM"
wait_for "The Trimwell"

# The window is 63 x 22 at column 8, row 2: the text of the value boxes is on row 6, the
# unit names on row 8.
box_text() {
  local line
  line="$(row 6)"
  local text="${line:$1:$2}"
  text="${text%%│*}"
  text="${text%"${text##*[! ]}"}"
  printf '%s' "$text"
}
left_box() { box_text 12 21; }
right_box() { box_text 44 23; }

# wait_boxes LEFT RIGHT: polls until the boxes hold exactly these texts.
wait_boxes() {
  local deadline=$((SECONDS + 10))
  while [[ "$(left_box)" != "$1" || "$(right_box)" != "$2" ]]; do
    ((SECONDS < deadline)) || fail "the boxes hold \"$(left_box)\" and \"$(right_box)\", not \"$1\" and \"$2\""
    sleep 0.05
  done
}

# wait_printed TEXT: polls until LPT1.PRN holds exactly TEXT.
wait_printed() {
  local deadline=$((SECONDS + 10))
  while [[ ! -f "$WORK/LPT1.PRN" ]] || ! cmp -s "$WORK/LPT1.PRN" <(printf '%s' "$1"); do
    ((SECONDS < deadline)) || fail "LPT1.PRN holds: $(cat -A "$WORK/LPT1.PRN" 2>/dev/null)"
    sleep 0.05
  done
}

# Skill-Areas > Converting Values, the last item.
send Escape s
wait_for "Converting Values"
send Up Enter
wait_for "═ Converting Values ═"
expect_row 3 "File  Print  Help  Convert Button (F5)"
expect_row 14 " 1 inch =  2.54 centimeters"
wait_boxes "" ""

# The arrow key selects the first line: one inch and what it makes.
send Down
wait_boxes " 1" " 2.54"
expect_row 8 "inch"
expect_row 8 "centimeters"

# Left to right: Tab into the left box, whose text is replaced by what is typed.
send Tab
type_text "10"
wait_boxes "10" " 2.54"
send F5
wait_boxes "10" " 25.4"

# Item in Box, confirmed with OK.
rm -f "$WORK/LPT1.PRN"
send Escape p
wait_for "Item in Box"
send Enter
wait_for "Printer Options"
expect_screen "You are about to print the single"
send Enter
wait_gone "Printer Options"
wait_printed $'10  inch =  25.4   centimeters\r\n'

# Right to left: Tab into the right box.
send Tab
type_text "50.8"
send F5
wait_boxes " 20" "50.8"

# Back in the list, a typed letter jumps to the next line whose unit begins with it.
send BTab BTab
type_text "y"
wait_boxes " 1" " .9144"
expect_row 8 "yard"
expect_row 8 "meters"

# The Celsius line, by typing C until it is chosen.
for _ in $(seq 1 20); do
  [[ "$(row 8)" == *"Celsius"*"Fahrenheit"* ]] && break
  type_text "C"
  sleep 0.1
done
wait_boxes " 1" " 33.8"
send Tab
type_text "100"
send F5
wait_boxes "100" " 212"
send Tab
type_text "212"
send F5
wait_boxes " 100" "212"

# 32 Fahrenheit less the added 32 is zero: refused, and no box changes. Shift+Tab and
# Tab select the right box's text again, so that typing replaces it.
send BTab Tab
type_text "32"
send F5
wait_for "No Values in Boxes"
expect_screen "Can not compute with ZERO values in boxes."
send Enter
wait_gone "No Values in Boxes"
wait_boxes " 100" "32"

# Whole List: every line of the table as the list shows it.
rm -f "$WORK/LPT1.PRN"
send Escape p
wait_for "Whole List"
send Down Enter
wait_for "Print Whole List Options"
expect_screen "You are about to print the ENTIRE"
send Enter
wait_gone "Print Whole List Options"
wait_for_print
records="$(grep -c . "$WORK/Convert.dta")"
printed="$(grep -c $'\r$' "$WORK/LPT1.PRN")"
[[ "$printed" -eq "$records" ]] || fail "the list printed $printed lines for $records records"
[[ "$(head -n 1 "$WORK/LPT1.PRN")" == $' 1 inch =  2.54 centimeters\r' ]] ||
  fail "the first printed line is $(head -n 1 "$WORK/LPT1.PRN" | cat -A)"
grep -qx $' 1 Celsius =  1.8 Fahrenheit +  32\r' "$WORK/LPT1.PRN" ||
  fail "the Celsius line is not printed"
grep -qx $' 1 Fahrenheit =  .5555556 Celsius + -17.77778\r' "$WORK/LPT1.PRN" ||
  fail "the Fahrenheit line is not printed"

# File > Exit to Main Menu.
send Escape f x
wait_gone "═ Converting Values ═"
expect_screen "The Trimwell"
exit_program
echo "converter journey: ok"
