# The terminal going away under the program, and terminals changing size without pause:
# closing the terminal ends the program through its normal way out, releasing a print job
# held in the printer stream, whether or not it gets the hang-up signal, and never leaves
# it spinning; sizes down to 1 x 1, changed faster than it draws, never crash it.

source "$(dirname "$0")/lib.sh"
e2e_init "$@"
# In the sanitizer build, the leak check at exit stops the program's threads through a
# tracing child; on a machine with every core busy that handshake was seen to spin for good
# after the terminal had gone, which this journey would take for the program hanging. The
# leak check of these ends is left to the other tests' normal exits.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# wait_ended PID: the process is gone within 15 s (a loaded machine running the sanitizer
# build takes its time; a program left spinning never ends).
wait_ended() {
  local deadline=$((SECONDS + 15))
  while kill -0 "$1" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the program still runs after its terminal closed: $(ps -o stat=,time= -p "$1")"
    sleep 0.05
  done
}

# The terminal closed (the pane killed), with the hang-up signal as usual and with it
# ignored (as under nohup), where the program learns of it from its input alone; once with
# a message box waiting.
for how in signal ignored box; do
  if [[ "$how" == signal ]]; then
    start 80 25
  else
    start 80 25 bash -c 'trap "" HUP; exec "$0"' "$E2E_PROGRAM"
  fi
  print_screen_held
  if [[ "$how" == box ]]; then
    send Escape h
    wait_for "Running Pgm"
    send Enter
    wait_for "How to Run Diet Question Program"
  fi
  pid="$(program_pid)"
  [[ -n "$pid" ]] || fail "no program process found"
  [[ ! -s "$WORK/LPT1.PRN" ]] || fail "the image was released before the terminal closed"
  _tmux kill-pane -t "$E2E_TARGET"
  E2E_STARTED=0
  wait_ended "$pid"
  image="$(cat "$WORK/LPT1.PRN" 2>/dev/null)" || true
  [[ "$image" == "+-"*" Dieting Success Questionnaire "*$'\f' ]] ||
    fail "$how: LPT1.PRN does not hold the held image"
done

# A storm of sizes, the smallest 1 x 1, with keys arriving between them; then the screen at
# 80 x 25 is whole and the program ends normally.
start 80 25
wait_for "The Trimwell"
send Escape h
wait_for "Skill Areas Overview"
for size in 1x1 2x1 1x2 80x1 1x25 79x24 3x3 80x24 200x60 10x5 1x1 80x25 40x12 1x1; do
  resize "${size%x*}" "${size#*x}"
  send Down
done
for _ in $(seq 1 30); do
  resize $((RANDOM % 90 + 1)) $((RANDOM % 30 + 1))
done
resize 80 25
send Escape
wait_for "The Trimwell"
wait_gone "needs"
# The last sizes may still be drawing on a busy machine (a frame for an earlier size shows
# the window lower down): the whole screen comes in the end.
wait_row 3 "Exit  Skill-Areas  Help  About"
send Escape s
wait_for "Diet Evaluation Questions"
send Escape
exit_program
echo "terminal end journey passed"
