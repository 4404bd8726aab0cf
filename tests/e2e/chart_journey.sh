#!/usr/bin/env bash
# Journey: the weight-loss list as a chart in a real terminal: twelve weeks loaded from
# Loss.Dta, F8, the axis labels, the bars' directions and the trend line checked, the chart
# printed, and Esc back to the list with its boxes as they were.
#
#   tests/e2e/chart_journey.sh <trimwell binary> <data folder>

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

start 80 25 TRIMWELL_PRINTER= "$E2E_PROGRAM"
wait_for "The Trimwell"
rm -f "$WORK/LPT1.PRN"
# Twelve weeks from Oct 4, 2026: ten losses, two gains (weeks 5 and 11) and one week at 0.
amounts=(-2.5 -1.75 -1.5 -.5 .75 -1.25 -1 -1.5 0 -.75 .25 -1)
dates=()
for i in "${!amounts[@]}"; do
  dates+=("$(date -u -d "2026-10-04 +$((7 * i)) days" '+%b %-d, %Y')")
  printf '%s \r\n"%s"\r\n' "${amounts[i]}" "${dates[i]}"
done >"$WORK/Loss.Dta"

send Escape s
wait_for "Calculate Avg. Wt. Loss"
send c
wait_for "Wt. Loss Average List"
send Escape f l
wait_for "Dec 20, 2026  =  -1"
boxes="│ 12  │    │-10.75   │ │-.8958333│"
expect_screen "$boxes"
list_before="$(screen)"

send F8
wait_for "Weight Change Chart"
# The axis: the largest gain's scale on top, zero, and the largest loss's at the bottom.
expect_screen " .75┤"
expect_screen "   0┤"
expect_screen "  -3┤"
expect_screen "Oct 4, 2026  Dec 20, 2026"
expect_screen "Weeks:  12  Total: -10.75  Average: -.8958333  Trend: -.6896853 lb/week"
# The columns start right of the axis: week 1 (a loss) is a bar below the zero line, week 5
# (a gain) a shaded bar above it, week 9 (no change) nothing but the zero line.
zero_row=$(($(screen | grep -n '   0┤' | cut -d: -f1) - 1))
x1=$(($(column_of "$zero_row" "   0┤") + 5)) # the first column right of the axis
[[ "$(char_at $((zero_row + 1)) "$x1")" == "█" ]] || fail "week 1 is no loss bar below zero"
[[ "$(char_at $((zero_row - 1)) $((x1 + 4)))" == "░" ]] || fail "week 5 is no gain bar above zero"
[[ "$(char_at $((zero_row - 1)) $((x1 + 8)))" == " " ]] || fail "week 9 has a bar above zero"
[[ "$(char_at $((zero_row + 1)) $((x1 + 8)))" == " " ]] || fail "week 9 has a bar below zero"

# File > Print Chart prints at once: the image, then a form feed.
send Escape f p
wait_for_print
[[ "$printed" == *$'\f' ]] || fail "the printout does not end with a form feed"
[[ "$printed" == "+"*"- Weight Change Chart -"*"+"$'\r\n'* ]] || fail "no top border: $printed"
[[ "$printed" == *"| .75|    #"* ]] || fail "the gain of week 5 is not printed as #"
[[ "$printed" == *"|    |="* ]] || fail "the losses are not printed as ="
[[ "$printed" == *"Trend: -.6896853 lb/week"* ]] || fail "the summary line is not printed"
[[ $(grep -c $'\r$' "$WORK/LPT1.PRN") -eq 23 ]] || fail "the image is not 23 rows"

# Esc closes the chart; the list and its boxes are as they were.
send Escape
wait_gone "Weight Change Chart"
expect_screen "$boxes"
[[ "$(screen)" == "$list_before" ]] || fail "the list window changed"
send Escape f x
wait_gone "Wt. Loss Average List"
exit_program
echo "chart journey: ok"
