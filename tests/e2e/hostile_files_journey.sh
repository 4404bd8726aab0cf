# Files holding bytes of every value, escape sequences among them, shown in every window
# that reads one: the terminal must receive none of them raw. Every byte the program sends
# is recorded and checked: escape sequences only of the kinds the screen drawing uses (none
# that asks the terminal to answer, sets its title or starts a device string), no control
# byte but CR, LF and BS, and valid UTF-8 without the C1 controls.

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The bytes 0 to 255 in order, then sequences a terminal would obey if it got them.
hostile() {
  perl -e 'binmode STDOUT; print map { chr } 0 .. 255;
    print "\r\nTITLE \e]0;OWNED\a ASK \e[6n \e[c C1 \x9b" . "6n \xc2\x9b" . "6n CLEAR \e[2J",
      " DCS \eP+q544e\e\\ SHIFT \x0e\x0f BELL \a END\r\n";
    print "\"quoted\r\nacross\", \0NUL\0 lone\rCR lone\nLF\r\n-1\r\n\"", "\e[31mred\r\n"'
}

start_recorded 80 25
wait_for "The Trimwell"
for file in Dietall.Doc dietshop.Dta Convert.dta DietMess.txt Loss.Dta Calcalc.Dta CALCALC.LOG; do
  hostile >"$WORK/$file"
done
{ hostile; printf 'second statement\r\nthird\r\n'; } >"$WORK/Diet_qes.txt"

# The viewer, scrolled down and sideways.
send Escape h
wait_for "Skill Areas Overview"
send Enter
wait_for "TITLE"
expect_screen "OWNED"
send Right Right Down Down End Left Home
send Escape f q
wait_gone "TITLE"

# The shopper: the items, two added to the list on the right.
send Escape s
wait_for "Diet Food Shopper"
send Down Down Enter
wait_for " Diet Shopping List "
send Down F5 End F5 Home
expect_screen "OWNED"
send Escape f x
wait_gone " Diet Shopping List "

# The meal calculator: its food list, a food entered into the meal, the log viewed.
send Escape s
wait_for "Meal Calorie/Fat Calculator"
send Down Enter
wait_for "Calcalc.Dta ends early"
send Enter
wait_gone "Calcalc.Dta ends early"
send Tab Down Down End F5
send Escape d
wait_for "View Disk File"
send Down Enter
wait_for "═ Information ═"
send End Right
send Escape f q
wait_gone "═ Information ═"
send Escape f x
wait_gone "Print Options"

# The questionnaire: every statement answered, then the messages shown.
send Escape s
wait_for "Diet Evaluation Questions"
send Enter
wait_for "Dieting Success Questionnaire"
for k in $(seq 1 20); do
  send Enter
  deadline=$((SECONDS + 10))
  until shows "Congratulations!" || shows " $((k + 1)).   "; do
    ((SECONDS < deadline)) || fail "statement $((k + 1)) did not come"
    sleep 0.05
  done
  if shows "Congratulations!"; then break; fi
done
send Enter
wait_gone "Congratulations!"
send Escape i
wait_for "Show on screen"
send Enter
wait_for " Inspirational Message "
send PageDown End
expect_screen "OWNED"
send Escape f q
wait_gone " Inspirational Message "
send Escape f x
wait_gone "Dieting Success Questionnaire"

# The converter: its list, a line chosen and converted.
send Escape s
wait_for "Converting Values"
send Up Enter
wait_for "═ Converting Values ═"
send Tab Tab Down Down End F5
wait_for "No Values in Boxes"  # every conversion of the garbled table is from 0
send Enter
wait_gone "No Values in Boxes"
send Escape f x
wait_gone "═ Converting Values ═"

# The weight list, loaded from the garbled Loss.Dta.
send Escape s
wait_for "Calculate Avg. Wt. Loss"
send Down Down Down Enter
wait_for "Wt. Loss Average List"
send Escape f l
wait_for "An error has occured finding or loading the file (Loss.Dta)"
send Enter
wait_gone "An error has occured"
send Down End
send Escape f x
wait_gone "Wt. Loss Average List"
exit_program
check_modes_restored

perl "$(dirname "$0")/terminal_bytes.pl" <"$E2E_STATE/output" ||
  fail "the terminal received a byte it must not"

# The same document in a terminal without UTF-8: the frames come from the line-drawing set
# and no byte above 127 is sent.
start_recorded 80 25 LANG=C "$E2E_PROGRAM"
wait_for "The Trimwell"
hostile >"$WORK/Dietall.Doc"
send Escape h
wait_for "Skill Areas Overview"
send Enter
wait_for "TITLE"
send Right Down End
send Escape f q
wait_gone "TITLE"
exit_program
perl "$(dirname "$0")/terminal_bytes.pl" --ascii <"$E2E_STATE/output" ||
  fail "the ASCII terminal received a byte it must not"
echo "hostile files journey passed"
