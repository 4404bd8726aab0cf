# The main window in a real terminal: its frame and menu bar, the two About boxes
# opened from the keyboard, and Exit, at 80 x 25 and at the common 80 x 24.

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The frame's top-left corner sits at column 2, row 2, with the caption centred on the top border.
check_frame() {
  local corner
  corner="$(char_at 2 2)"
  [[ "$corner" == "┌" || "$corner" == "╔" ]] || fail "no frame corner at column 2, row 2: \"$corner\""
  local top caption="The Trimwell"
  top="$(row 2)"
  local right=-1 i
  for ((i = ${#top} - 1; i > 2; i--)); do
    if [[ "${top:i:1}" == "┐" || "${top:i:1}" == "╗" ]]; then
      right=$i
      break
    fi
  done
  ((right > 2)) || fail "no top-right frame corner on row 2"
  local at
  at="$(column_of 2 "$caption")"
  ((at > 2)) || fail "no caption \"$caption\" on the top border"
  local leftGap=$((at - 3)) rightGap=$((right - at - ${#caption}))
  ((leftGap - rightGap <= 1 && rightGap - leftGap <= 1)) ||
    fail "caption not centred: $leftGap columns left of it, $rightGap right"
}

journey() {
  start "$1" "$2"
  wait_for "The Trimwell"
  check_frame
  expect_row 3 "Exit  Skill-Areas  Help  About"

  # About > The Programs
  send Escape a
  wait_for "The Programs"
  send Enter
  wait_for "How to Use the Dieting modules"
  expect_screen "One Skill Area offers you a"
  expect_screen "30 question self"
  expect_screen "Learn & Enjoy !"
  send Enter
  wait_gone "How to Use the Dieting modules"

  # About > the second item
  send Escape a
  wait_for "The Programs"
  send Down Enter
  wait_for "Program and Author"
  expect_screen "V 9.303"
  send Enter
  wait_gone "Program and Author"

  # Exit > Exit
  exit_program
}

journey 80 25
journey 80 24
echo "main window journey passed"
