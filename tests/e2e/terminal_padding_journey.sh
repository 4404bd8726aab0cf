#!/usr/bin/env bash
# Journey: terminals whose terminfo asks for padding ("$<5>" after a cursor move, "$<2>" after
# a colour change): vt100, vt102 and vt220 without a UTF-8 locale. The delays are terminfo's
# own notation and must never reach the terminal as text; the windows draw in place.
#
#   tests/e2e/terminal_padding_journey.sh <trimwell binary> <data folder>

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

for term in vt100 vt102 vt220; do
  start_recorded 80 25 TERM="$term" LANG=C "$E2E_PROGRAM"
  wait_for "The Trimwell"
  # Goal Projections: text boxes, a list, a button, then its projection drawn.
  send Escape s
  wait_for "Goal Projections"
  send Down Down Down Down Enter
  wait_for " Goal Weight Projections "
  send Tab Tab Tab Tab Enter
  wait_for "Week # 1   Weight =200.00"
  # Nothing wrapped: the frame and the rows are where they belong.
  expect_row 3 "File  Print  Compute totals  Help(F1)"
  expect_row 5 "Week # 1   Weight =200.00"
  col=$(column_of 2 "Goal Weight Projections")
  [[ "$col" -eq 29 ]] || fail "$term: the caption is at column $col"
  send End Escape f
  wait_for "Exit"
  send x
  wait_gone " Goal Weight Projections "
  # The viewer: a page of a document, scrolled.
  send Escape h
  wait_for "Skill Areas Overview"
  send Enter
  wait_for "TRIMWELL: SKILL AREAS OVERVIEW"
  send PageDown Down End Home
  send Escape f q
  wait_gone "TRIMWELL: SKILL AREAS OVERVIEW"
  ! shows '$<' || fail "$term: padding shows on the screen"
  exit_program
  check_modes_restored
  if grep -aq '\$<' "$E2E_STATE/output"; then
    fail "$term: padding was sent as text: $(grep -ao '.\{12\}\$<[0-9.*/]*>' "$E2E_STATE/output" |
      head -3 | cat -v | tr '\n' ' ')"
  fi
  perl "$(dirname "$0")/terminal_bytes.pl" --ascii --shifts <"$E2E_STATE/output" ||
    fail "$term: the terminal received a byte it must not"
done
echo "terminal padding journey passed"
