#!/usr/bin/env bash
# Journey: the adaptive weight estimate opened with F7 from Goal Projections in a real
# terminal, computed, read to its goal line and printed; LPT1.PRN must hold the list as
# shown, the model's weights being those that `trimwell model` writes for the same person.
#
#   tests/e2e/adaptive_estimate_journey.sh <trimwell binary> <data folder>

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

start 80 25 TRIMWELL_PRINTER= "$E2E_PROGRAM"
wait_for "The Trimwell"

# Skill-Areas, fifth item "Goal Projections", with its example 200, 160 and 1.5; then F7.
send Escape s
wait_for "Goal Projections"
send Down Down Down Down Enter
wait_for " Goal Weight Projections "
send F7
wait_for " Adaptive Weight Estimate "
expect_row 2 "File  Help"
[[ "$(column_of 1 "╔")" -eq 1 ]] || fail "the window does not start at column 1"
expect_screen "Male     ▼"
expect_screen "1.5 light       ▼"

# The example: a man of 40, 70 inches, light activity, 500 kcal a day less. F5 computes.
send F5
wait_for "Maintenance: 2739 kcal/day"
expect_row 9 "Week # 1   Plan =200.00   Model =200.00"
expect_row 10 "Week # 2   Plan =198.50   Model =198.17"
expect_row 11 "Week # 3   Plan =197.00   Model =197.33"

# Tab past the boxes and the button to the list, then to its end: the goal line.
send Tab Tab Tab Tab Tab Tab End
wait_for "The model reaches the goal in week 90"
expect_screen "Week # 90   Model =159.92"

# The list as it must be: the plan's 27 weeks from 200 down by 1.5, the model's day 7 (k - 1)
# from the command line, the maintenance line before and a form feed after.
"$E2E_PROGRAM" model --sex male --age 40 --height 70 --weight 200 --change -500 --days 623 \
  >"$E2E_STATE/model.csv" || fail "trimwell model failed"
{
  printf 'Maintenance: 2739 kcal/day\r\n'
  for k in $(seq 1 90); do
    model="$(sed -n "$((7 * (k - 1) + 2))p" "$E2E_STATE/model.csv" | tr -d '\r' | cut -d, -f2)"
    if ((k <= 27)); then
      printf 'Week # %d   Plan =%d.%s   Model =%s\r\n' "$k" $(((400 - 3 * (k - 1)) / 2)) \
        "$([[ $((k % 2)) -eq 0 ]] && echo 50 || echo 00)" "$model"
    else
      printf 'Week # %d   Model =%s\r\n' "$k" "$model"
    fi
  done
  printf 'The model reaches the goal in week 90\r\n\f'
} >"$E2E_STATE/estimate.prn"

# File > Print List prints at once, without a question.
send Escape f p
size=$(stat -c %s "$E2E_STATE/estimate.prn")
for _ in $(seq 1 100); do
  [[ -f "$WORK/LPT1.PRN" && $(stat -c %s "$WORK/LPT1.PRN") -ge $size ]] && break
  sleep 0.05
done
cmp "$WORK/LPT1.PRN" "$E2E_STATE/estimate.prn" >&2 ||
  fail "the printed estimate differs: $(diff <(tr -d '\r' <"$WORK/LPT1.PRN") \
    <(tr -d '\r' <"$E2E_STATE/estimate.prn") | head -10)"
expect_screen "The model reaches the goal in week 90"

# Esc closes it: Goal Projections is in front again, as it was.
send Escape
wait_gone " Adaptive Weight Estimate "
expect_screen " Goal Weight Projections "
expect_screen "│200   │"
send Escape f x
wait_gone " Goal Weight Projections "
exit_program
echo "adaptive estimate journey: ok"
