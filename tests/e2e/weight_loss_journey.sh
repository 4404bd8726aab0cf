#!/usr/bin/env bash
# Journey: loss vs. calories for a man and the weight-loss list, with the keyboard alone in a
# real terminal: two weights added, saved, the window left and reopened, the list loaded and
# printed; the list file and the printer's bytes are checked.
#
#   tests/e2e/weight_loss_journey.sh <trimwell binary> <data folder>

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The printer is the spool file LPT1.PRN in the working folder.
start 80 25 TRIMWELL_PRINTER= "$E2E_PROGRAM"
wait_for "The Trimwell"
[[ ! -e "$WORK/Loss.Dta" ]] || fail "the data folder holds a Loss.Dta"
rm -f "$WORK/LPT1.PRN"

# Skill-Areas > Loss vs. Calories: 20 pounds in 10 weeks, then F6 for a man.
send Escape s
wait_for "Loss vs. Calories"
send l
wait_for "Wt. Loss Vs. Calories Burned"
expect_screen "Calculate data for Woman(F5)"
type_text "20"
send Tab
type_text "10"
send F6
wait_for "│ 2928.5│"
expect_screen "│ 2   │"
expect_screen "│ 17000  │"
expect_screen "│ 2428│"
expect_screen "│ 1928.5│"

# Print > This Screen with Data, confirmed: the image waits in the open printer stream.
send Escape p
wait_for "This Screen with Data"
send t
wait_for "Print Main Screen"
expect_screen "DO YOU WANT TO CONTINUE?"
send Enter
wait_gone "Print Main Screen"
send Escape f x
wait_gone "Wt. Loss Vs. Calories Burned"

# Skill-Areas > Calculate Avg. Wt. Loss: two weights, each date and amount reached with Tab.
send Escape s
wait_for "Calculate Avg. Wt. Loss"
send c
wait_for "Wt. Loss Average List"
expect_screen "Contents of LOSS.DTA file list"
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
expect_screen "│-.75 │"
expect_screen "│ 2   │    │-3.25    │ │-1.625   │"

# File > Save List, confirmed.
send Escape f s
wait_for "Print List to File"
expect_screen "over-writing the old file."
send Enter
wait_gone "Print List to File"
cmp -s "$WORK/Loss.Dta" <(printf '%s\r\n' '-2.5 ' '"Jan 5, 2027"' '-.75 ' '"Jan 12, 2027"') ||
  fail "Loss.Dta holds $(od -c "$WORK/Loss.Dta")"

# Exit, reopen: the list starts empty; File > Load List brings the entries back in number text.
send Escape f x
wait_gone "Wt. Loss Average List"
send Escape s
wait_for "Calculate Avg. Wt. Loss"
send c
wait_for "Wt. Loss Average List"
[[ "$(screen)" != *"Jan 5, 2027  ="* ]] || fail "the reopened list is not empty"
send Escape f l
wait_for "Jan 5, 2027  =  -2.5 "
expect_screen "Jan 12, 2027  =  -.75"
expect_screen "│ 2   │    │-3.25    │ │-1.625   │"

# Print > Print List, confirmed: its end of document releases the screen image with it.
send Escape p p
wait_for "Print List Options"
send Enter
wait_gone "Print List Options"
wait_for_print
list=$'    ******* Losses and Averages *******\r\n\r\n'
list+=$'    Week 1 -- Jan 5, 2027  =  -2.5\r\n    Week 2 -- Jan 12, 2027  =  -.75\r\n\r\n'
list+=$'For  2 weeks, you have lost -3.25 pounds.\r\n'
list+=$'This is an average of -1.625 pounds per week.\r\n'
image="${printed%"$list"}"
[[ "$image" != "$printed" ]] || fail "the printout does not end with the list: $printed"
[[ ${#image} -eq $((22 * 75)) ]] || fail "the screen image is ${#image} bytes, not 22 rows of 73"
[[ "$image" == "+-------------------- Wt. Loss Vs. Calories Burned ---------------------+"$'\r\n'* ]] ||
  fail "the image does not begin with the window's top border"
[[ "$image" == *"|   Average Lbs./Week  | 2   |   |   required to LOSE One  | 1928.5|    |"$'\r\n'* ]] ||
  fail "the image lacks the average and LOSE rows"
[[ "$image" == *"|     Stabilize        | 2428|   |"* ]] || fail "the image lacks Calories/Day"

send Escape f x
wait_gone "Wt. Loss Average List"
exit_program
cmp -s "$WORK/Loss.Dta" <(printf '%s\r\n' '-2.5 ' '"Jan 5, 2027"' '-.75 ' '"Jan 12, 2027"') ||
  fail "Loss.Dta changed after loading and printing"
echo "weight loss journey: ok"
