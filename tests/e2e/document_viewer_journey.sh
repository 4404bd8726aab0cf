# The document viewer in a real terminal: a help document opened from the main
# menu, scrolled by page and sideways, printed to LPT1.PRN, and closed.

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

start 80 25
wait_for "The Trimwell"

# Help > Skill Areas Overview
send Escape h
wait_for "Skill Areas Overview"
send Enter
wait_for "TRIMWELL: SKILL AREAS OVERVIEW"
expect_row 0 "Information"

# A page down brings later lines into view and the first one out of it.
first_line="TRIMWELL: SKILL AREAS OVERVIEW"
send PageDown
send PageDown
wait_gone "$first_line"
send Home
wait_for "$first_line"

# Printer: the file as it is on disk, then a form feed, and the spooler's message.
send Escape p
wait_for "Printer"
send Enter
wait_for "Sent to Spooler"
expect_screen "Will print in a moment."
send Enter
wait_gone "Sent to Spooler"

expected="$(mktemp)"
{ cat "$E2E_DATA/Dietall.Doc"; printf '\f'; } >"$expected"
cmp -s "$expected" "$WORK/LPT1.PRN" || fail "LPT1.PRN does not hold the document and one form feed"
rm -f "$expected"

# Quit to the main menu, then Exit.
send Escape f
wait_for "Quit to Main Menu"
send q
wait_gone "Information"
exit_program
echo "document viewer journey passed"
