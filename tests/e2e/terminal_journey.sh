# The terminal side in a real terminal: resizing below the needed size shows a notice
# and loses nothing; a signal from outside or a crash still leaves the terminal as it
# was.

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# Resizing: the notice while too small, then the same screen again, menu still open.
start 80 25
wait_for "The Trimwell"
send Escape h
wait_for "Skill Areas Overview"
resize 60 20
wait_for "needs"
expect_screen "60 x 20"
resize 80 24
wait_for "Skill Areas Overview"
expect_row 2 "The Trimwell"
send Escape
wait_gone "Skill Areas Overview"
exit_program

# The mouse, as the terminal reports it (SGR): a click on the "About" title opens it, a
# click on its second item chooses it.
click() { _tmux send-keys -t "$E2E_TARGET" -l $'\e[<0;'"$(($1 + 1))"';'"$(($2 + 1))"'M'$'\e[<0;'"$(($1 + 1))"';'"$(($2 + 1))"'m'; }
start 80 25
wait_for "The Trimwell"
about="$(column_of 3 "About")"
((about > 0)) || fail "no About title on the menu bar"
click "$about" 3
wait_for "The Programs"
click "$about" 6
wait_for "Program and Author"
send Enter
wait_gone "Program and Author"
exit_program

# Alt+letter arrives as Esc and the letter; every mode set for that (and for the mouse
# and the screen) is put back on the way out, and meta mode is never switched on.
start_recorded 80 25
wait_for "The Trimwell"
send M-h
wait_for "Skill Areas Overview"
send Escape
wait_gone "Skill Areas Overview"
exit_program
check_modes_restored

# Signals from outside and a crash: the program dies, the terminal does not stay raw and
# keeps none of the program's modes.
for signal in TERM HUP INT SEGV ABRT; do
  start_recorded 80 25
  wait_for "The Trimwell"
  pid="$(program_pid)"
  [[ -n "$pid" ]] || fail "no program process found"
  kill -s "$signal" "$pid"
  wait_for "TRIMWELL-EXITED"
  [[ "$(cat "$E2E_STATE/status")" != 0 ]] || fail "SIG$signal: the program reported success"
  check_terminal_restored
  check_modes_restored
done

# A terminal that cannot move the cursor is refused on standard error, before anything is
# drawn, with status 1.
start 80 25 TERM=dumb "$E2E_PROGRAM"
wait_for "TRIMWELL-EXITED"
[[ "$(cat "$E2E_STATE/status")" == 1 ]] || fail "TERM=dumb: status $(cat "$E2E_STATE/status")"
expect_screen 'trimwell: Trimwell cannot use the terminal type "dumb"'
! shows "Skill-Areas" || fail "TERM=dumb: the main window was drawn"
check_terminal_restored
echo "terminal journey passed"
