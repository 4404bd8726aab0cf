#!/usr/bin/env bash
# Journey: a shopping list built with the keyboard alone in a real terminal, from the
# main menu to the printed checklist, with a deletion, a cancelled print and the help.
#
#   tests/e2e/dietshop_journey.sh <trimwell binary> <data folder>

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The printer is the spool file in the working folder, whatever the caller's setting.
start 80 25 TRIMWELL_PRINTER= "$E2E_PROGRAM"
wait_for "The Trimwell"

mapfile -t items < <(tr -d '\r' <"$WORK/dietshop.Dta")
count=${#items[@]}
[[ $count -ge 80 ]] || fail "the item file holds $count lines"

# The position of the first item after the first that starts with the letter of TEXT.
first_with() {
  local letter="${1:0:1}" i
  for ((i = 1; i < count; i++)); do
    [[ "${items[$i],,}" == "${letter,,}"* ]] && { echo "$i"; return; }
  done
  echo -1
}

# The text of the right list on a screen row, trailing blanks dropped: 30 columns from
# screen column 41 (the window at 6, its client area at 7, the list at 34).
right_list() {
  local line text
  line="$(row "$1")"
  text="${line:41:30}"
  printf '%s' "${text%"${text##*[! ]}"}"
}

# Whether the right list shows exactly the items of `expected`, in order, from row 4.
right_list_is_expected() {
  local k
  for k in "${!expected[@]}"; do
    [[ "$(right_list $((4 + k)))" == "${expected[$k]}" ]] || return 1
  done
  [[ -z "$(right_list $((4 + ${#expected[@]})))" ]]
}

# Waits until the right list shows the items of `expected`.
wait_right_list() {
  local _
  for _ in $(seq 1 200); do
    right_list_is_expected && return 0
    sleep 0.05
  done
  fail "the shopping list is not: ${expected[*]}"
}

# Skill-Areas, third item "Diet Food Shopper".
send Escape s
wait_for "Diet Food Shopper"
send Down Down Enter
wait_for " Diet Shopping List "
expect_row 1 "File  Print List(F10)  Add-to-List(F5)  Help(F1)"
expect_row 3 "Items to choose. Select/add.       Items for list on Printer"
expect_row 4 "${items[0]}"
expect_row 20 "${items[16]}"
expect_row 21 "Add Item(F5) ===>      <=== Delete Item     Print/Printer(F10)"
# Centred: 69 columns wide from column 6, 24 rows high from row 0.
[[ "$(column_of 0 "╔")" -eq 6 ]] || fail "the window does not start at column 6"
[[ "$(char_at 23 74)" == "╝" ]] || fail "the window does not end at row 23, column 74"

# The left list has the focus. The first item twice (F5 repeats), the item that typing
# the sixth item's first letter jumps to, a page further down, the last item by F5 and
# again through the menu, the first item four more times, the second once.
typed=$(first_with "${items[5]}")
[[ $typed -ge 1 ]] || fail "no item after the first starts with ${items[5]:0:1}"
paged=$((typed + 16))
[[ $paged -lt $((count - 1)) ]] || fail "the item file is too short for a page down"
send Down F5 F5
send "${items[5]:0:1}"
send F5
send PageDown F5
send End F5
send Escape a
wait_for "Add Item to List on Right"
send i
send Home F5 F5 F5 F5
send Down F5
last=$((count - 1))
expected=("${items[0]}" "${items[0]}" "${items[$typed]}" "${items[$paged]}"
  "${items[$last]}" "${items[$last]}" "${items[0]}" "${items[0]}" "${items[0]}"
  "${items[0]}" "${items[1]}")
wait_right_list

# Tab to the right list, select its third item, Tab twice to "<=== Delete Item".
send Tab Home Down Down Tab Tab Enter
expected=("${expected[@]:0:2}" "${expected[@]:3}")
wait_right_list
# With nothing selected the button does nothing (checked once the print box below has
# come and gone, so the key has surely been handled).
send Enter

# F10, then Cancel: nothing is printed.
send F10
wait_for "Print Food List"
expect_screen "You are about to print the"
expect_screen "food list on your printer."
expect_screen "DO YOU WANT TO CONTINUE?"
send Escape
wait_gone "Print Food List"
[[ ! -e "$WORK/LPT1.PRN" ]] || fail "Cancel printed something"
right_list_is_expected || fail "the shopping list changed"

# F10, then OK: the numbered checklist and a page eject.
send F10
wait_for "Print Food List"
send Enter
wait_gone "Print Food List"
wait_for_print
{
  printf '    ******* Items to Buy at Grocery Store *******\r\n\r\n'
  for k in "${!expected[@]}"; do
    printf '          %d [____] %s\r\n' $((k + 1)) "${expected[$k]}"
  done
  printf '\f'
} >"$E2E_STATE/expected.prn"
cmp -s "$WORK/LPT1.PRN" "$E2E_STATE/expected.prn" ||
  fail "the printout differs: $(od -c "$WORK/LPT1.PRN" | head -20)"
# Counted from 1, the ninth line has its box at columns 13-18, the tenth at 14-19.
ninth="$(sed -n 11p "$WORK/LPT1.PRN")"
tenth="$(sed -n 12p "$WORK/LPT1.PRN")"
[[ "${ninth:12:6}" == "[____]" ]] || fail "the ninth box is not at columns 13-18: $ninth"
[[ "${tenth:13:6}" == "[____]" ]] || fail "the tenth box is not at columns 14-19: $tenth"

# F1 shows the help in the viewer; Quit comes back to the shopper, its lists intact.
send F1
wait_for "HELP: DIET FOOD SHOPPER"
send Escape f q
wait_gone "HELP: DIET FOOD SHOPPER"
wait_for " Diet Shopping List "
right_list_is_expected || fail "the shopping list was lost"

# File > Exit back to the main window, then leave the program.
send Escape f x
wait_gone " Diet Shopping List "
expect_screen "The Trimwell"
exit_program
echo "dietshop journey: ok"
