#!/usr/bin/env bash
# Journey: the find keys in a real terminal. In the viewer on a long document, Ctrl+F and
# a word that occurs only far down and far right: its line is selected, scrolled into
# view sideways, the word marked; F3 goes on to the next line holding it, Shift+F3 back;
# a word that does not occur is said so. In the meal calculator, a food found fills the
# item boxes as a click on it does.
#
#   tests/e2e/find_journey.sh <trimwell binary> <data folder>

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

start 80 25 NO_COLOR=1 "$E2E_PROGRAM"
wait_for "The Trimwell"

# A document of 700 lines in place of the overview, with "sodium" on lines 612 and 650
# only, both times past column 75.
for ((i = 0; i < 700; i++)); do
  line="Line $i: water, fruit and vegetables fill you up."
  if ((i == 612 || i == 650)); then line+="                                    (line $i) Watch the sodium in soup."; fi
  printf '%s\r\n' "$line"
done >"$WORK/Dietall.Doc"

send Escape h
wait_for "Skill Areas Overview"
send Enter
wait_for "Line 0: water"

# The cursor stands on the list's selected row.
selected_row() {
  local at
  at="$(cursor)"
  echo "${at#* }"
}
# wait_selected TEXT: polls until the row the cursor stands on holds TEXT (a frame can be
# seen half taken in: its text before the cursor's move at its end).
wait_selected() {
  local deadline=$((SECONDS + 10))
  until [[ "$(row "$(selected_row)")" == *"$1"* ]]; do
    ((SECONDS < deadline)) || fail "the selected row does not hold \"$1\": \"$(row "$(selected_row)")\""
    sleep 0.05
  done
}

send C-f
wait_for "Find what:"
type_text "SODIUM"
send Enter
wait_for "(line 612) Watch the sodium"
wait_gone "Find what:"
wait_selected "(line 612) Watch the sodium in soup."
row="$(selected_row)"
# The word is marked: reverse video (and underlined) within the reversed line, the
# letters beside it reversed alone.
col="$(column_of "$row" sodium)"
[[ "$(cell "$row" "$col")" == "s underline reverse" ]] || fail "the found word is not marked: $(cell "$row" "$col")"
[[ "$(cell "$row" $((col - 2)))" == "e reverse" ]] || fail "the selected line is not reversed: $(cell "$row" $((col - 2)))"

send F3
wait_for "(line 650) Watch the sodium"
wait_selected "(line 650)"
send S-F3
wait_for "(line 612) Watch the sodium"
wait_selected "(line 612)"

# The prompt offers the last word; one that does not occur is said so.
send C-f
wait_for "Find what:"
expect_screen "│SODIUM"
type_text "pizza"
send Enter
wait_for 'Cannot find "pizza"'
send Enter
wait_gone 'Cannot find "pizza"'
wait_selected "(line 612)"

send Escape f
wait_for "Quit to Main Menu"
send q
wait_gone "Information"

# The meal calculator: the food list has the focus; a found food fills the item box.
send Escape s
wait_for "Meal Calorie/Fat Calculator"
send Down Enter
wait_for "═ Meal Calorie/Fat Calculator ═"
first="$(tr -d '\r' <"$WORK/Calcalc.Dta" | grep -i -m1 yogurt | sed 's/^"\([^"]*\)".*/\1/')"
[[ -n "$first" ]] || fail "Calcalc.Dta holds no yogurt"
send C-f
wait_for "Find what:"
type_text "yogurt"
send Enter
wait_for "│${first:0:17}"
# From the boxes, the keys search the food list, the window's first list: the next one.
send Tab
second="$(tr -d '\r' <"$WORK/Calcalc.Dta" | grep -i yogurt | sed -n 2p | sed 's/^"\([^"]*\)".*/\1/')"
send F3
wait_for "│${second:0:17}"

send Escape f
wait_for "Exit"
send x
wait_gone "═ Meal Calorie/Fat Calculator ═"
exit_program
echo "find journey passed"
