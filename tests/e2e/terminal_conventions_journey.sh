# The terminal conventions of a Linux program: NO_COLOR, line drawing for TERM=linux and
# other character sets than UTF-8, ESCDELAY, Ctrl+Z and fg, and the cursor on the focus.

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# NO_COLOR: not one colour, and the open menu title, the chosen item and the focused
# button of a message box in reverse video.
start 80 25 NO_COLOR=1 "$E2E_PROGRAM"
wait_for "The Trimwell"
send Escape h
wait_for "Skill Areas Overview"
help="$(column_of 3 "Help")"
item="$(column_of 5 "Skill Areas Overview")"
[[ "$(cell 3 "$help")" == "H underline reverse" ]] || fail "menu title: $(cell 3 "$help")"
[[ "$(cell 5 "$item")" == "S reverse" ]] || fail "menu item: $(cell 5 "$item")"
[[ "$(cell 5 $((item - 1)))" == *reverse* ]] || fail "the item's bar is not reversed"
[[ "$(cell 6 "$item")" != *reverse* ]] || fail "the next item is reversed too"
send Escape Escape a
wait_for "The Programs"
send Down Enter
wait_for "Program and Author"
for ((r = 0; r < 25; r++)); do
  for ((c = 0; c < 80; c += 7)); do
    [[ "$(cell $r $c)" != *colour* ]] || fail "colour at column $c, row $r"
  done
done
ok_row="$(screen | grep -n ' OK ' | tail -1 | cut -d: -f1)"
ok_row=$((ok_row - 1))
ok="$(column_of "$ok_row" "OK")"
[[ "$(cell "$ok_row" "$ok")" == "O bold underline reverse" ]] ||
  fail "focused button: $(cell "$ok_row" "$ok")"
# The hardware cursor sits on the focused button, where a screen reader looks.
[[ "$(cursor)" == "$ok $ok_row" ]] || fail "cursor at $(cursor), the button at $ok $ok_row"
send Enter
wait_gone "Program and Author"
exit_program

# The line-drawing set: the frame's corner and borders come from it, for TERM=linux and for
# a locale without UTF-8, and letters stay letters.
for setting in "TERM=linux LANG=C" "TERM=xterm-256color LANG=C" "TERM=xterm-256color LANG=POSIX"; do
  # shellcheck disable=SC2086
  start 80 25 $setting "$E2E_PROGRAM"
  wait_for "The Trimwell"
  [[ "$(cell 2 2)" == "l "*line ]] || fail "$setting: corner is \"$(cell 2 2)\""
  [[ "$(cell 2 3)" == "q "*line ]] || fail "$setting: top border is \"$(cell 2 3)\""
  [[ "$(cell 3 2)" == "x "*line ]] || fail "$setting: side border is \"$(cell 3 2)\""
  [[ "$(cell 3 4)" == "E "* && "$(cell 3 4)" != *line ]] ||
    fail "$setting: menu title is \"$(cell 3 4)\""
  expect_row 3 "Exit  Skill-Areas  Help  About"
  exit_program
done
# TERM=linux in a UTF-8 locale: the console shows Unicode box drawing.
start 80 25 TERM=linux "$E2E_PROGRAM"
wait_for "The Trimwell"
[[ "$(char_at 2 2)" == "┌" ]] || fail "TERM=linux, UTF-8: corner is \"$(char_at 2 2)\""
exit_program

# A decimal-comma locale: numbers keep their decimal point (the locale serves the
# terminal's character set only), and UTF-8 frames still draw.
comma_locale="$(locale -a 2>/dev/null | grep -i -m1 -E '^(de_DE|fr_FR)\.utf-?8$' || true)"
if [[ -n "$comma_locale" ]]; then
  start 80 25 LC_ALL="$comma_locale" "$E2E_PROGRAM"
  wait_for "The Trimwell"
  [[ "$(char_at 2 2)" == "╔" || "$(char_at 2 2)" == "┌" ]] || fail "$comma_locale: no frame"
  send Escape s Up Enter
  wait_for "1 inch =  2.54 centimeters"
  send Escape f x
  wait_gone "1 inch ="
  exit_program
else
  echo "skipped: no decimal-comma locale installed" >&2
fi

# ESCDELAY: a lone Esc highlights the first menu title (the cursor goes there) only once
# the delay has passed; the default delay is short.
start 80 25
wait_for "The Trimwell"
[[ "$(cursor)" == hidden ]] || fail "cursor shown on a window without controls: $(cursor)"
send Escape
sleep 0.5
[[ "$(cursor)" == "4 3" ]] || fail "the default delay: cursor at $(cursor) after 0.5 s"
send Escape
exit_program
start 80 25 ESCDELAY=1500 "$E2E_PROGRAM"
wait_for "The Trimwell"
send Escape
sleep 0.5
[[ "$(cursor)" == hidden ]] || fail "ESCDELAY=1500: Esc acted after 0.5 s"
sleep 1.5
[[ "$(cursor)" == "4 3" ]] || fail "ESCDELAY=1500: cursor at $(cursor) after 2 s"
send Escape
exit_program

# Ctrl+Z in a shell with job control: the shell's prompt on the normal screen, and fg
# brings the program back with its screen drawn again, menu still open.
start 80 25 PS1='jobs$ ' bash --norc --noprofile -i
wait_for 'jobs$'
type_text "$(printf '%q' "$E2E_PROGRAM")"
send Enter
wait_for "The Trimwell"
send Escape h
wait_for "Skill Areas Overview"
send C-z
wait_for "Stopped"
wait_gone "The Trimwell"
[[ "$(_tmux display-message -p -t "$E2E_TARGET" '#{alternate_on}')" == 0 ]] ||
  fail "the alternate screen is still on while stopped"
type_text "fg"
send Enter
wait_for "Skill Areas Overview"
expect_row 2 "The Trimwell"
send Escape
wait_gone "Skill Areas Overview"
send Escape x
send x
wait_for 'jobs$'
type_text "exit"
send Enter
wait_exit
check_terminal_restored
echo "terminal conventions journey passed"
