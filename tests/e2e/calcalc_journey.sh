#!/usr/bin/env bash
# Journey: a meal composed from the food list with the keyboard alone in a real terminal
# (type-ahead included), printed, added twice to the meal log, viewed in the viewer and
# the log printed, from the main menu and back.
#
#   tests/e2e/calcalc_journey.sh <trimwell binary> <data folder>

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The printer is the spool file in the working folder, whatever the caller's setting.
start 80 25 TRIMWELL_PRINTER= "$E2E_PROGRAM"
wait_for "The Trimwell"
today="$(LC_ALL=C date '+%b %-d, %Y')"

# The food names in list order, and the three foods of the meal as the file holds them.
mapfile -t foods < <(tr -d '\r' <"$WORK/Calcalc.Dta" | sed 's/^"\([^"]*\)".*/\1/')
for line in '"Oatmeal, cooked, 1 cup",166,166,3.6,3.6' '"Banana, medium",105,105,.4,.4' \
  '"Milk, skim, 1 cup",83,83,.2,.2'; do
  grep -qxF "$line"$'\r' "$WORK/Calcalc.Dta" || fail "Calcalc.Dta no longer holds $line"
done

index_of() {
  local i
  for i in "${!foods[@]}"; do
    [[ "${foods[$i]}" == "$1" ]] && { echo "$i"; return; }
  done
  fail "no food $1"
}

# Chooses a food with the keys: its first letter jumps to the next food that begins with
# it, then Down moves on to the food itself.
current=-1
choose_food() {
  local target letter landed=-1 i step
  target="$(index_of "$1")"
  letter="${1:0:1}"
  for ((step = 1; step <= ${#foods[@]}; step++)); do
    i=$(((current + step) % ${#foods[@]}))
    if [[ "${foods[$i]:0:1}" == "$letter" ]]; then
      landed=$i
      break
    fi
  done
  ((landed >= 0 && landed <= target)) || fail "typing $letter does not land before $1"
  send "${letter,,}"
  for ((i = landed; i < target; i++)); do send Down; done
  current=$target
  # The item box (17 columns inside its frame, screen row 7 from column 5).
  wait_for "│${1:0:17}"
}

# Skill-Areas, second item "Meal Calorie/Fat Calculator".
send Escape s
wait_for "Meal Calorie/Fat Calculator"
send Down Enter
wait_for "═ Meal Calorie/Fat Calculator ═"  # the caption on its border, not the menu item
expect_row 1 "File  Print Options  Disk File(Calcalc.Log)  Add to List(F5)  Help(F1)"
expect_row 4 "$today"
expect_row 4 "Breakfast"
expect_row 2 "${foods[0]}"
expect_row 21 "Try to keep Calories to 1400 and Grams of Fat to 30 per day for healthy"
expect_row 22 "eating and weight loss."
# Centred: 77 columns wide from column 2, 24 rows high from row 0.
[[ "$(column_of 0 "╔")" -eq 2 ]] || fail "the window does not start at column 2"
[[ "$(char_at 23 78)" == "╝" ]] || fail "the window does not end at row 23, column 78"

# Name the meal first: Tab to the meal box, open its list, the second name.
send Tab Tab F4
wait_for "Snack2"
send Down Enter
wait_gone "Snack2"
expect_row 4 "Lunch"
send BTab BTab

# Oatmeal and a banana, one unit each, then two units of skim milk.
choose_food "Oatmeal, cooked, 1 cup"
expect_row 7 "│ 166 │"
send F5
wait_for "Oatmeal, cooked, 1 cup =  166c,  3.6"
choose_food "Banana, medium"
send F5
wait_for "Banana, medium =  105c,  .4f,(1 units)"
choose_food "Milk, skim, 1 cup"
send Tab Tab Tab Tab Tab
type_text "2"
send F5
wait_for "Milk, skim, 1 cup =  166c,  .4f,(2 uni"
expect_row 13 "Oatmeal, cooked, 1 cup =  166c,  3.6f"
expect_row 14 "Banana, medium =  105c,  .4f,(1 units)"
expect_row 20 "Tot/calories 437      Fats  4.4"

meal_lines=$'Oatmeal, cooked, 1 cup =  166c,  3.6f,(1 units)\r\n'
meal_lines+=$'Banana, medium =  105c,  .4f,(1 units)\r\n'
meal_lines+=$'Milk, skim, 1 cup =  166c,  .4f,(2 units)\r\n'
totals=$'Total calories =  437 ---  Total Fats =  4.4\r\n'

# waits until a file holds exactly the expected bytes.
wait_bytes() {
  local file="$1" expected="$2" _
  printf '%s' "$expected" >"$E2E_STATE/expected"
  for _ in $(seq 1 100); do
    cmp -s "$file" "$E2E_STATE/expected" && return 0
    sleep 0.05
  done
  fail "$(basename "$file") differs: $(od -c "$file" 2>&1 | head -20)"
}

# Print Options > Print Meal, answered Yes.
send Escape p
wait_for "Print this screen"
send p
wait_for "Print Meal on Printer"
expect_screen "You are about to print THIS meal on your printer."
send y
wait_gone "Print Meal on Printer"
printed="List of Foods & Calories for Lunch on $today"$'\r\n\r\n'"$meal_lines$totals"
wait_bytes "$WORK/LPT1.PRN" "$printed"

# Disk File > Add to disk file, answered No, then Yes; then once more from Print Options.
add_meal_to_log n
[[ ! -e "$WORK/CALCALC.LOG" ]] || fail "No wrote the meal log"
add_meal_to_log y
entry="List of Foods/Calories/Fats for Lunch on $today"$'\r\n\r\n'"$meal_lines$totals"
entry+="$(printf '%060d' 0 | tr 0 -)"$'\r\n'
wait_bytes "$WORK/CALCALC.LOG" "$entry"
send Escape p
wait_for "Print this screen"
send Down Enter
wait_for "Add Meal to Disk file"
send y
wait_gone "Add Meal to Disk file"
wait_bytes "$WORK/CALCALC.LOG" "$entry$entry"

# Disk File > View Disk File: the log in the viewer, then back to the calculator.
send Escape d
wait_for "View Disk File"
send v
wait_for " Information "
expect_screen "List of Foods/Calories/Fats for Lunch on $today"
expect_screen "Milk, skim, 1 cup =  166c,  .4f,(2 units)"
send Escape f q
wait_gone " Information "
wait_for "═ Meal Calorie/Fat Calculator ═"  # the caption on its border, not the menu item
expect_row 15 "Milk, skim, 1 cup =  166c,  .4f,(2 uni"

# Disk File > Print Disk File, OK: the log goes to the printer line for line.
send Escape d
wait_for "View Disk File"
send p
wait_for "Print CALCALC.LOG"
send Enter
wait_gone "Print CALCALC.LOG"
wait_bytes "$WORK/LPT1.PRN" "$printed$entry$entry"

# File > Exit back to the main window, then leave the program.
send Escape f x
wait_gone " Meal Calorie/Fat Calculator "
expect_screen "The Trimwell"
exit_program
echo "calcalc journey: ok"
