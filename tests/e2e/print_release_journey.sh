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

# A failing print command is told in a box once it has ended, while the user goes on.
start 80 25 "TRIMWELL_PRINTER=|sh -c 'cat >/dev/null; sleep 1; exit 3'" "$E2E_PROGRAM"
print_document
wait_for "Sent to Spooler" 2
send Enter
wait_gone "Sent to Spooler"
wait_for "Printer error: sh exited with status 3" 5
send Enter
wait_gone "Printer error"
expect_screen "TRIMWELL: SKILL AREAS OVERVIEW"
send Escape f q
wait_gone "TRIMWELL: SKILL AREAS OVERVIEW"
exit_program
echo "print release journey passed"
