#!/usr/bin/env bash
# Journey: the diet self-evaluation answered with the keyboard alone in a real terminal,
# its score, the inspirational messages, and the questions and answers on the printer.
#
#   tests/e2e/evaluation_journey.sh <trimwell binary> <data folder>

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

start 80 25
wait_for "The Trimwell"

# The statements and messages as the delivered files hold them (one per line).
mapfile -t statements < <(tr -d '\r' <"$WORK/Diet_qes.txt")
mapfile -t messages < <(tr -d '\r' <"$WORK/DietMess.txt")
[[ ${#statements[@]} -eq 30 ]] || fail "the question file holds ${#statements[@]} lines, not 30"

# Skill-Areas, then its first item "Diet Evaluation Questions".
send Escape s
wait_for "Diet Evaluation Questions"
send Enter
wait_for "Dieting Success Questionnaire"
expect_screen "1.    ${statements[0]:0:40}"
expect_screen "Total"
expect_row 3 "File  Print Options  Inspirational Messages  Help"

# The focus starts on "1 = Never"; Tab reaches "2 = Sometimes". Statements 1 to 15 are
# rated 2, then two more Tabs reach "4 = Often" for statements 16 to 30: a sum of 90, a
# final score of 60.
send Tab
for k in $(seq 1 30); do
  if [[ $k -eq 16 ]]; then send Tab Tab; fi
  send Enter
  if [[ $k -lt 30 ]]; then
    next=$((k + 1))
    wait_for " ${next}.   ${statements[$k]:0:30}"
    # Only "File" stays on the menu bar while statements remain.
    if [[ $k -eq 1 ]]; then
      [[ "$(row 3)" != *"Print Options"* ]] || fail "the print menu is shown while answering"
    fi
  fi
done
wait_for "Totals..."
expect_screen "Congratulations!"
expect_screen "You scored a total of  60"
expect_screen "Average, some improvement needed"
send Enter
wait_gone "Congratulations!"
expect_screen "Score"
expect_screen " 60"
expect_row 3 "File  Print Options  Inspirational Messages  Help"

# Inspirational Messages > Show on screen, then back with Quit to Main Menu.
send Escape i
wait_for "Show on screen"
send Enter
wait_for " Inspirational Message "
expect_screen "${messages[0]:0:40}"
send Escape f q
wait_gone " Inspirational Message "
expect_screen "Dieting Success Questionnaire"

# Print Options > Print Ques. and Ans. (third item), confirmed with OK.
rm -f "$WORK/LPT1.PRN"
send Escape p
wait_for "Print Ques. and Ans."
send Down Down Enter
wait_for "Print All Questions and Answers"
expect_screen " 30 Questions & answers."
send Enter
wait_gone "Print All Questions and Answers"
wait_for_print
[[ "$printed" == " ***** Questions from Dieting Success "* ]] || fail "the heading line is missing"
[[ "$printed" == *$'\r\n     Key: 1=Never  2=Sometimes  3=Occasionally  4=Often  5=Always\r\n\r\n\r\n'* ]] ||
  fail "the key line is missing"
[[ "$printed" == *$'\r\n 1. '"${statements[0]}"$': 2 \r\n\r\n'* ]] || fail "statement 1 is not printed"
[[ "$printed" == *$'\r\n 30. '"${statements[29]}"$': 4 \r\n\r\n'* ]] ||
  fail "statement 30 is not printed"
[[ "$printed" == *$'\r\n\r\nYou scored a TOTAL of  60  points.\r\n\f' ]] ||
  fail "the printout does not end with the score and a page eject"
lines="$(grep -c $'\r$' "$WORK/LPT1.PRN")"
[[ "$lines" -eq $((4 + 30 * 2 + 2)) ]] || fail "the printout has $lines lines"

# Inspirational Messages > Print All on Printer: every line of the message file.
rm -f "$WORK/LPT1.PRN"
send Escape i
wait_for "Print All on Printer"
send Down Enter
wait_for "Print Whole List Options"
send Enter
wait_gone "Print Whole List Options"
wait_for "Dieting Success Questionnaire"
wait_for_print
cmp -s "$WORK/LPT1.PRN" <(cat "$WORK/DietMess.txt" && printf '\f') ||
  fail "the printed messages differ from DietMess.txt"

# File > Exit back to the main window, then leave the program.
send Escape f x
wait_gone "Dieting Success Questionnaire"
expect_screen "The Trimwell"
send Escape x x
wait_exit
check_terminal_restored
echo "evaluation journey: ok"
