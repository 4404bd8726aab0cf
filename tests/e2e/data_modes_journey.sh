#!/usr/bin/env bash
# Journey: the user's data out and foods in on the command line. Two meals appended by the
# calculator and a weight list saved by its window come back from `export meals` and
# `export weights`; a spreadsheet's CSV of foods is imported and the calculator then lists the
# foods. On the way: options anywhere, hand edits named by line, closed pipes, full disks,
# refusals and usage mistakes with their exit statuses.
#
#   tests/e2e/data_modes_journey.sh <trimwell binary> <data folder>

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

start 80 25
wait_for "The Trimwell"
today="$(LC_ALL=C date '+%b %-d, %Y')"
iso="$(date '+%Y-%m-%d')"

# The calculator: Breakfast of the first A food and two units of the first M food, added to
# the log; then Lunch of the next M food, added too.
send Escape s
wait_for "Meal Calorie/Fat Calculator"
send Down Enter
wait_for "═ Meal Calorie/Fat Calculator ═"
send a
wait_for "│Almond butter, 1 "
send F5
wait_for "Almond butter, 1 Tbsp =  98c,  8.9f"
send m
wait_for "│Macadamia nuts, 1"
send Tab Tab Tab Tab Tab
type_text "2"
send F5
wait_for "Macadamia nuts, 1 oz =  408c,  43f,(2"
add_meal_to_log y
send BTab BTab BTab F4  # from the units box back to the meal box
wait_for "Snack2"
send Down Enter
wait_gone "Snack2"
expect_row 4 "Lunch"
send BTab BTab m
wait_for "│Macaroni & cheese"
send F5
wait_for "Macaroni & cheese, 1 cup =  350c,  14"
add_meal_to_log y
send Escape f x
wait_gone " Meal Calorie/Fat Calculator "

# The weight-loss list: two entries, saved.
send Escape s
wait_for "Calculate Avg. Wt. Loss"
send c
wait_for "Wt. Loss Average List"
send Tab
type_text "Jan 5, 2027"
send Tab
type_text "-2.50"
send F5
wait_for "Jan 5, 2027  =  -2.50"
send BTab
type_text "Jan 12, 2027"
send Tab
type_text "-.75"
send F5
wait_for "Jan 12, 2027  =  -.75"
send Escape f s
wait_for "Print List to File"
send Enter
wait_gone "Print List to File"
send Escape f x
wait_gone "Wt. Loss Average List"
exit_program

cd "$WORK"
run() { "$E2E_PROGRAM" "$@" >"$E2E_STATE/out" 2>"$E2E_STATE/err"; }
# expect STATUS COMMAND...: runs the program with the arguments and checks its exit status.
expect() {
  local want="$1" got=0
  shift
  run "$@" || got=$?
  [[ "$got" == "$want" ]] || fail "trimwell $* ended with $got, not $want: $(cat "$E2E_STATE/err")"
}
# The bytes of a CSV: the rows given, each ended by CR LF.
rows() { printf '%s\r\n' "$@"; }
same() { cmp -s "$1" "$2" || fail "$1 differs from $2: $(od -c "$1" | head -20)"; }

meals="$E2E_STATE/meals.csv"
rows "date,date_text,meal,item,units,calories,fat" \
  "$iso,\"$today\",Breakfast,\"Almond butter, 1 Tbsp\",1,98,8.9" \
  "$iso,\"$today\",Breakfast,\"Macadamia nuts, 1 oz\",2,408,43" \
  "$iso,\"$today\",Lunch,\"Macaroni & cheese, 1 cup\",1,350,14" >"$meals"
expect 0 export meals
same "$E2E_STATE/out" "$meals"
[[ ! -s "$E2E_STATE/err" ]] || fail "export meals said: $(cat "$E2E_STATE/err")"
# The log found without regard to case, options before and after the mode's words.
mv CALCALC.LOG calcalc.log
expect 0 export -o first.csv meals
same first.csv "$meals"
expect 0 export meals calcalc.log -o second.csv
same second.csv "$meals"
expect 0 export meals --output=third.csv -- calcalc.log
same third.csv "$meals"

weights="$E2E_STATE/weights.csv"
rows "entry,date_text,date,change_lb,total_lb" \
  '1,"Jan 5, 2027",2027-01-05,-2.5,-2.5' \
  '2,"Jan 12, 2027",2027-01-12,-0.75,-3.25' >"$weights"
expect 0 export weights
same "$E2E_STATE/out" "$weights"

# A hand edit: named on standard error with its line, shown safely; the other rows still go
# to the output file, and the status says something was left out.
cp calcalc.log edited.log
printf 'Pear, about 100c\033[2J\r\n' >>edited.log
lines=$(wc -l <edited.log)
expect 1 export meals edited.log -o edited.csv
same edited.csv "$meals"
[[ "$(cat "$E2E_STATE/err")" == "trimwell: edited.log:$lines: not a meal line: Pear, about 100c\\x1b[2J" ]] ||
  fail "the hand edit was told as: $(cat "$E2E_STATE/err")"

# Output that cannot be written: a full disk is told, a closed pipe is not; a missing folder
# leaves no file behind. -o never replaces the file it reads.
status=0
"$E2E_PROGRAM" export meals >/dev/full 2>"$E2E_STATE/err" || status=$?
[[ $status == 1 && "$(cat "$E2E_STATE/err")" == *"No space left on device"* ]] ||
  fail "a full disk gave $status: $(cat "$E2E_STATE/err")"
{
  echo "List of Foods/Calories/Fats for Lunch on $today"
  for _ in $(seq 1 4000); do echo "Macaroni & cheese, 1 cup =  350c,  14f,(1 units)"; done
} >big.log
set +o pipefail
"$E2E_PROGRAM" export meals big.log 2>"$E2E_STATE/err" | head -1 >/dev/null
status=${PIPESTATUS[0]}
set -o pipefail
[[ $status == 1 && ! -s "$E2E_STATE/err" ]] ||
  fail "a closed pipe gave $status: $(cat "$E2E_STATE/err")"
expect 1 export meals -o no/such/folder/meals.csv
[[ ! -e no ]] || fail "a folder was made for the output"
cp calcalc.log log.before
expect 1 export meals -o ./calcalc.log
same calcalc.log log.before

# Missing files name the file; a negative number is a file name, not an option.
rm -f Loss.Dta
expect 1 export weights
[[ "$(cat "$E2E_STATE/err")" == "trimwell: File not found: Loss.Dta" ]] ||
  fail "a missing list was told as: $(cat "$E2E_STATE/err")"
expect 1 export weights -5
[[ "$(cat "$E2E_STATE/err")" == "trimwell: File not found: -5" ]] ||
  fail "-5 was told as: $(cat "$E2E_STATE/err")"

# Mistakes in the arguments: status 2 with a usage line; each mode's help.
for args in "export" "export foods" "export meals --bogus" "export meals -o" \
  "export meals a b" "import" "import foods" "import foods a.csv b.csv" \
  "import meals x.csv" "import foods -o x x.csv" "export --dry-run meals"; do
  # shellcheck disable=SC2086
  expect 2 $args
  grep -q '^Usage: trimwell ' "$E2E_STATE/err" || fail "trimwell $args gave no usage line"
  [[ ! -s "$E2E_STATE/out" ]] || fail "trimwell $args wrote to standard output"
done
for args in "export meals --help" "export weights -h" "import foods --help" "import --help"; do
  # shellcheck disable=SC2086
  expect 0 $args
  grep -q "^Usage: trimwell ${args%% *}" "$E2E_STATE/out" && grep -q '^Example: trimwell ' \
    "$E2E_STATE/out" || fail "trimwell $args shows no usage and example"
done
expect 0 --help
grep -q 'trimwell import foods my-foods.csv' "$E2E_STATE/out" || fail "--help lists no modes"

# Foods as a spreadsheet saves them (a byte order mark, CR LF, quoted names with commas,
# columns in its own order), checked first with --dry-run, refused whole when one row is
# bad, then added; the calculator lists them at its next opening.
foods="$E2E_STATE/foods.csv"
printf '\xef\xbb\xbfNotes,Name,Calories,FAT\r\n' >"$foods"
printf '%s\r\n' 'summer,"Xigua, watermelon, 1 cup",46,0.2' ',"Xmas pudding, slice", 300 ,10' \
  ',,,' >>"$foods"
cp "$foods" bad.csv
printf '%s\r\n' 'oops,"Xanthan gum, 1 Tbsp",-5,0' >>bad.csv
cp Calcalc.Dta before.dta
expect 1 import foods bad.csv
[[ "$(cat "$E2E_STATE/err")" == "trimwell: bad.csv:5: calories is negative: -5"$'\n'"trimwell: nothing was added to Calcalc.Dta" ]] ||
  fail "the refusal was told as: $(cat "$E2E_STATE/err")"
same Calcalc.Dta before.dta
expect 0 import foods --dry-run "$foods"
same Calcalc.Dta before.dta
grep -q '^2 foods of .* can be added to Calcalc.Dta' "$E2E_STATE/out" ||
  fail "the dry run said: $(cat "$E2E_STATE/out")"

# In a folder without a food list, the delivered one is copied with the new foods; the
# delivered file itself stays as it was.
delivered="$(cksum <"$E2E_DATA/Calcalc.Dta")"
start 80 25 bash -c 'rm Calcalc.Dta && "$0" import foods "$1" && exec "$0"' "$E2E_PROGRAM" "$foods"
wait_for "The Trimwell"
[[ "$(cksum <"$E2E_DATA/Calcalc.Dta")" == "$delivered" ]] || fail "the delivered food list changed"
{
  cat "$E2E_DATA/Calcalc.Dta"
  printf '%s\r\n' '"Xigua, watermelon, 1 cup",46,46,.2,.2' '"Xmas pudding, slice",300,300,10,10'
} >"$E2E_STATE/expected.dta"
same "$WORK/Calcalc.Dta" "$E2E_STATE/expected.dta"
send Escape s
wait_for "Meal Calorie/Fat Calculator"
send Down Enter
wait_for "═ Meal Calorie/Fat Calculator ═"
send x
wait_for "Xigua, watermelon, 1 cup @ 46 & .2"
wait_for "│Xigua, watermelon"
send Down
wait_for "│Xmas pudding, sli"
expect_screen "Xmas pudding, slice @ 300 & 10"
send F5
wait_for "Xmas pudding, slice =  300c,  10f,(1 u"
send Escape f x
wait_gone " Meal Calorie/Fat Calculator "
exit_program
echo "data modes journey: ok"
