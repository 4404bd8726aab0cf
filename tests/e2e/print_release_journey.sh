# Printing in a real terminal: a print command works beside the program, so a slow one
# freezes nothing and a failing one is told afterwards; and a print job held in the
# printer stream is released when the program is ended by SIGHUP or SIGTERM, within a
# bounded time even when the print command does not take it.

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# Ending by a signal releases the held image into LPT1.PRN and restores the terminal.
for signal in HUP TERM; do
  start 80 25
  print_screen_held
  [[ ! -s "$WORK/LPT1.PRN" ]] || fail "the image was released before the program ended"
  kill -s "$signal" "$(program_pid)"
  wait_for "TRIMWELL-EXITED"
  [[ "$(cat "$E2E_STATE/status")" == $((128 + $(kill -l "$signal"))) ]] ||
    fail "SIG$signal: status $(cat "$E2E_STATE/status"), not the signal's"
  check_terminal_restored
  image="$(cat "$WORK/LPT1.PRN")"
  [[ "$image" == "+-"*" Dieting Success Questionnaire "*$'\r\n'* ]] ||
    fail "SIG$signal: LPT1.PRN does not hold the window's image"
  [[ "$image" == *$'\f' ]] || fail "SIG$signal: the image's page eject is missing"
done

# A held job that cannot be written on the way out is told on standard error, not lost
# without a word.
start 80 25 "TRIMWELL_PRINTER=/dev/full" "$E2E_PROGRAM"
print_screen_held
kill -s TERM "$(program_pid)"
wait_for "TRIMWELL-EXITED"
check_terminal_restored
expect_screen "trimwell: the last print job was lost: "

# A print command that does not take its job on the way out holds the end a few seconds
# at most; a second signal ends it at once.
start 80 25 "TRIMWELL_PRINTER=|sleep 9" "$E2E_PROGRAM"
print_screen_held
kill -s TERM "$(program_pid)"
begun=$SECONDS
wait_for "TRIMWELL-EXITED" 15
((SECONDS - begun <= 8)) || fail "the program took $((SECONDS - begun)) s to end"
check_terminal_restored

start 80 25 "TRIMWELL_PRINTER=|sleep 9" "$E2E_PROGRAM"
print_screen_held
pid="$(program_pid)"
kill -s TERM "$pid"
wait_for "handing the last print job"
kill -s TERM "$pid"
wait_for "TRIMWELL-EXITED" 2
check_terminal_restored

# A slow print command: the spooler's message comes at once and the window goes on working.
start 80 25 "TRIMWELL_PRINTER=|sleep 8" "$E2E_PROGRAM"
print_document
wait_for "Sent to Spooler" 2
send Enter
wait_gone "Sent to Spooler"
send Escape f
wait_for "Quit to Main Menu" 2
send q
wait_gone "TRIMWELL: SKILL AREAS OVERVIEW" 2
exit_program

# A failing print command is told once it has ended, while the user goes on, in the viewer's
# own box, with how the command ended on a line of its own.
start 80 25 "TRIMWELL_PRINTER=|sh -c 'cat >/dev/null; sleep 1; exit 3'" "$E2E_PROGRAM"
print_document
wait_for "Sent to Spooler" 2
send Enter
wait_gone "Sent to Spooler"
wait_for "Printer Error" 5
expect_screen "An error has occured trying to Print:"
expect_screen "║     sh exited with status 3"
send Enter
wait_gone "Printer Error"
expect_screen "TRIMWELL: SKILL AREAS OVERVIEW"
send Escape f q
wait_gone "TRIMWELL: SKILL AREAS OVERVIEW"
exit_program

# Goal Projections, printed through a command that says why it fails (as lp does for a printer
# that does not exist): the window's own box, once, with the command's line under its text.
# Then Print this Screen, whose job is held: its command's failure is told without waiting
# for the job's release.
goal_projections() {
  wait_for "The Trimwell"
  send Escape s
  wait_for "Goal Projections"
  send Down Down Down Down Enter
  wait_for " Goal Weight Projections "
  send F5
  wait_for "Week # 1   Weight =200.00"
}
close_goal_projections() {
  send Escape f
  wait_for "Exit"
  send x
  wait_gone " Goal Weight Projections "
}
stubs="$E2E_STATE/bin"
mkdir -p "$stubs"
printf '#!/bin/sh\ncat >/dev/null\necho "lp: The printer or class does not exist." >&2\nexit 1\n' \
  >"$stubs/lp"
chmod +x "$stubs/lp"
start 80 25 PATH="$stubs:$PATH" "TRIMWELL_PRINTER=|lp -d nosuch" "$E2E_PROGRAM"
goal_projections
send Escape p
wait_for "Print Window Data"
send Down Enter
wait_for "Print Goal Wt. List"
send Enter
wait_for "The Form could not be printed." 5
expect_screen "lp: The printer or class does not exist."
send Enter
wait_gone "The Form could not be printed."
sleep 0.5
! shows "The Form could not be printed." || fail "a second box for the same print"
expect_screen " Goal Weight Projections "
close_goal_projections
exit_program

start 80 25 "TRIMWELL_PRINTER=|false" "$E2E_PROGRAM"
goal_projections
send Escape p
wait_for "Print this Screen"
send Enter
wait_for "Print Main Screen"
send Enter
wait_for "The Form could not be printed." 5
expect_screen "false exited with status 1"
send Enter
wait_gone "The Form could not be printed."
close_goal_projections
exit_program
echo "print release journey passed"
