# Library for end-to-end journeys: runs the program in a detached tmux session on a
# private server, sends keys, reads the screen and checks the terminal afterwards.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$@"                  # the program and the data folder, from ctest
#   start 80 25                    # trimwell in a fresh copy of the data
#   wait_for "The Trimwell"
#   send Escape a                  # Alt+A
#   wait_for "Program and Author"
#   send Escape x x
#   wait_exit
#   check_terminal_restored
#
# Every check fails the journey at once with a dump of the screen. KEEP_E2E=1 keeps
# the temporary folders for a look afterwards.
#
# The program never sees the caller's printer: it runs with TRIMWELL_PRINTER unset, so
# that its jobs land in LPT1.PRN of its own working folder, unless the journey passes a
# printer of its own (start 80 25 TRIMWELL_PRINTER=... "$E2E_PROGRAM").

set -euo pipefail
export LC_ALL=C.UTF-8  # character-wise ${var:i:1} on captured rows, and UTF-8 from tmux

E2E_PROGRAM=""
E2E_DATA=""
E2E_STATE=""  # the harness's own files, outside the program's folder
WORK=""       # the program's working folder: a copy of the data
E2E_SOCKET="trimwell-e2e-$$-${RANDOM}"
E2E_TARGET="journey"
E2E_STARTED=0
E2E_COPY_DATA=1  # 0: start in an empty working folder

# Takes the journey's arguments and sets up the clean-up.
e2e_init() {
  if [[ $# -lt 2 ]]; then
    echo "usage: $0 <trimwell binary> <data folder>" >&2
    exit 2
  fi
  E2E_PROGRAM="$(realpath "$1")"
  E2E_DATA="$(realpath "$2")"
  command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 1; }
  [[ -x "$E2E_PROGRAM" ]] || { echo "no program at $E2E_PROGRAM" >&2; exit 1; }
  [[ -d "$E2E_DATA" ]] || { echo "no data folder at $E2E_DATA" >&2; exit 1; }
  E2E_STATE="$(mktemp -d "${TMPDIR:-/tmp}/trimwell-e2e.XXXXXX")"
  trap e2e_cleanup EXIT
  unset TRIMWELL_PRINTER  # nor does the tmux server's environment hold it
}

e2e_cleanup() {
  _tmux kill-server 2>/dev/null || true
  if [[ -n "${KEEP_E2E:-}" ]]; then
    echo "kept: $E2E_STATE ${WORK}" >&2
  else
    [[ -n "$E2E_STATE" ]] && rm -rf "$E2E_STATE"
    [[ -n "$WORK" ]] && rm -rf "$WORK"
  fi
  return 0
}

_tmux() { tmux -u -L "$E2E_SOCKET" "$@"; }

# Fails the journey with a message and the current screen.
fail() {
  echo "FAIL: $*" >&2
  if [[ $E2E_STARTED -eq 1 ]]; then
    echo "---- screen ----" >&2
    screen >&2 || true
    echo "----------------" >&2
  fi
  exit 1
}

# A fresh working folder holding a copy of the data (unless E2E_COPY_DATA=0); sets WORK.
fresh_workdir() {
  [[ -n "$WORK" ]] && rm -rf "$WORK"
  WORK="$(mktemp -d "${TMPDIR:-/tmp}/trimwell-work.XXXXXX")"
  if [[ "$E2E_COPY_DATA" == 1 ]]; then cp -R "$E2E_DATA"/. "$WORK"/; fi
}

# start COLS ROWS [COMMAND...]: runs the command (default: the program) in a new
# terminal of that size in a fresh working folder, replacing any earlier session.
# Extra environment can be passed as NAME=value words before the command.
start() {
  local cols="$1" rows="$2"
  shift 2
  local cmd=("$@")
  [[ ${#cmd[@]} -gt 0 ]] || cmd=("$E2E_PROGRAM")
  stop
  fresh_workdir
  rm -f "$E2E_STATE"/before "$E2E_STATE"/after "$E2E_STATE"/status
  cat >"$E2E_STATE/tmux.conf" <<'EOF'
set -g status off
set -g history-limit 100
set -g escape-time 0
EOF
  rm -f "$E2E_STATE"/output "$E2E_STATE"/gate
  # The pane records the terminal modes around the program, so that they can be
  # compared once it has ended, and then stays open for the checks. When the output
  # is recorded, the program waits until the recording runs.
  {
    if [[ -n "${E2E_RECORD:-}" ]]; then
      echo "while [ ! -e $(printf %q "$E2E_STATE/gate") ]; do sleep 0.02; done"
    fi
    echo "cd $(printf %q "$WORK")"
    echo "export TERM=xterm-256color LANG=C.UTF-8"
    echo "unset LC_ALL LC_CTYPE LC_MESSAGES TRIMWELL_PRINTER"
    echo "stty -g > $(printf %q "$E2E_STATE/before")"
    printf 'env'
    printf ' %q' "${cmd[@]}"
    echo
    echo "echo \$? > $(printf %q "$E2E_STATE/status")"
    echo "stty -g > $(printf %q "$E2E_STATE/after")"
    echo "echo TRIMWELL-EXITED"
    echo "sleep 60"
  } >"$E2E_STATE/run.sh"
  _tmux -f "$E2E_STATE/tmux.conf" new-session -d -s "$E2E_TARGET" -x "$cols" -y "$rows" \
    bash "$E2E_STATE/run.sh"
  E2E_STARTED=1
  if [[ -n "${E2E_RECORD:-}" ]]; then
    _tmux pipe-pane -t "$E2E_TARGET" -o "cat >> $(printf %q "$E2E_STATE/output")"
    touch "$E2E_STATE/gate"
  fi
  local size
  size="$(_tmux display-message -p -t "$E2E_TARGET" '#{pane_width}x#{pane_height}')"
  [[ "$size" == "${cols}x${rows}" ]] || fail "the pane is $size, not ${cols}x${rows}"
}

# start_recorded COLS ROWS [COMMAND...]: start, keeping every byte the program writes
# to the terminal for check_modes_restored.
start_recorded() { E2E_RECORD=1 start "$@"; }

# After a recorded run: no terminal mode the program set is left set. A mode counts as
# left on when its last change was a set (ESC [ ? n h), or when its state was saved
# (ESC [ ? n s) and never restored (ESC [ ? n r) afterwards.
check_modes_restored() {
  [[ -f "$E2E_STATE/output" ]] || fail "no output was recorded"
  # The shell's own line after the program marks the end of what the program wrote.
  local deadline=$((SECONDS + 5))
  until grep -aq "TRIMWELL-EXITED" "$E2E_STATE/output"; do
    ((SECONDS < deadline)) || fail "the recording did not reach the program's end"
    sleep 0.05
  done
  local changes
  changes="$(grep -ao $'\e\[?[0-9;]*[hlsr]' "$E2E_STATE/output" | cut -c4-)" || true
  local -A last=() saved=()
  local change final mode modes
  while read -r change; do
    [[ -n "$change" ]] || continue
    final="${change: -1}"
    IFS=';' read -ra modes <<<"${change%?}"
    for mode in "${modes[@]}"; do
      case "$final" in
        s) saved[$mode]=1 ;;
        r) unset "saved[$mode]"; last[$mode]=r ;;
        *) last[$mode]="$final" ;;
      esac
    done
  done <<<"$changes"
  for mode in 1 1000 1002 1003 1006 1015 1034 1036 1039 1049 2004; do
    [[ "${last[$mode]:-}" != h ]] || fail "terminal mode ?$mode was left set"
    [[ -z "${saved[$mode]:-}" ]] || fail "terminal mode ?$mode was saved and never restored"
  done
}

# Ends the session (and the tmux server) if one runs.
stop() {
  if [[ $E2E_STARTED -eq 1 ]]; then
    _tmux kill-server 2>/dev/null || true
    E2E_STARTED=0
  fi
}

# send KEY...: keys in tmux's names (Enter, Escape, Down, F1, M-x, C-w) or single letters.
send() { _tmux send-keys -t "$E2E_TARGET" "$@"; }

# type TEXT: the text as typed characters.
type_text() { _tmux send-keys -t "$E2E_TARGET" -l -- "$1"; }

# The screen as text, one line per row (trailing blanks trimmed).
screen() { _tmux capture-pane -p -t "$E2E_TARGET"; }

# shows TEXT: whether TEXT is on the screen now.
shows() {
  local s
  s="$(screen)"
  [[ "$s" == *"$1"* ]]
}

# row N: the 0-based row N of the screen.
row() {
  local n="$1"
  screen | sed -n "$((n + 1))p"
}

# wait_for TEXT [SECONDS]: polls the screen until TEXT shows (default 10 s).
wait_for() {
  local text="$1" timeout="${2:-10}"
  local deadline=$((SECONDS + timeout))
  while true; do
    if shows "$text"; then return 0; fi
    if ((SECONDS >= deadline)); then fail "\"$text\" did not appear within ${timeout}s"; fi
    sleep 0.05
  done
}

# wait_gone TEXT [SECONDS]: polls the screen until TEXT no longer shows.
wait_gone() {
  local text="$1" timeout="${2:-10}"
  local deadline=$((SECONDS + timeout))
  while true; do
    if ! shows "$text"; then return 0; fi
    if ((SECONDS >= deadline)); then fail "\"$text\" was still shown after ${timeout}s"; fi
    sleep 0.05
  done
}

# wait_row N TEXT [SECONDS]: polls the screen until its 0-based row N contains TEXT; where
# the sizes changed quickly, a frame drawn for an earlier size can show the text elsewhere
# first.
wait_row() {
  local n="$1" text="$2" timeout="${3:-10}"
  local deadline=$((SECONDS + timeout))
  while true; do
    [[ "$(row "$n")" == *"$text"* ]] && return 0
    if ((SECONDS >= deadline)); then fail "row $n did not show \"$text\" within ${timeout}s: \"$(row "$n")\""; fi
    sleep 0.05
  done
}

# expect_screen TEXT: TEXT shows now.
expect_screen() {
  shows "$1" || fail "the screen does not show \"$1\""
}

# expect_row N TEXT: the 0-based row N contains TEXT.
expect_row() {
  local line
  line="$(row "$1")"
  [[ "$line" == *"$2"* ]] || fail "row $1 does not contain \"$2\": \"$line\""
}

# char_at ROW COL: the character in that cell (a blank past the end of the row).
char_at() {
  local line
  line="$(row "$1")"
  local c="${line:$2:1}"
  printf '%s' "${c:- }"
}

# column_of ROW TEXT: the 0-based column where TEXT starts in the row, or -1.
column_of() {
  local line
  line="$(row "$1")"
  if [[ "$line" != *"$2"* ]]; then
    echo -1
    return
  fi
  local before="${line%%"$2"*}"
  echo "${#before}"
}

# program_pid: the process id of the running program (the pane shell's child).
program_pid() {
  local shell
  shell="$(_tmux display-message -p -t "$E2E_TARGET" '#{pane_pid}')"
  pgrep -P "$shell" | head -1
}

# cell ROW COL: the character in that cell followed by its attributes, for example
# "O bold reverse underline"; the words are bold, underline, reverse, colour (any
# foreground or background colour set) and line (from the line-drawing set).
cell() {
  local line
  line="$(_tmux capture-pane -p -e -t "$E2E_TARGET" | sed -n "$(($1 + 1))p")"
  local i=0 col=0 n=${#line} c params p j
  local bold=0 under=0 rev=0 fg=0 bg=0 acs=0
  local -a ps
  while ((i < n)); do
    c="${line:i:1}"
    if [[ "$c" == $'\e' ]]; then  # ESC [ params m
      params="${line:i+2}"
      params="${params%%m*}"
      i=$((i + 3 + ${#params}))
      IFS=';' read -ra ps <<<"${params:-0}"
      for ((j = 0; j < ${#ps[@]}; j++)); do
        p="${ps[j]:-0}"
        case "$p" in
          0) bold=0 under=0 rev=0 fg=0 bg=0 ;;
          1) bold=1 ;;
          4) under=1 ;;
          7) rev=1 ;;
          22) bold=0 ;;
          24) under=0 ;;
          27) rev=0 ;;
          39) fg=0 ;;
          49) bg=0 ;;
          3[0-7] | 9[0-7]) fg=1 ;;
          4[0-7] | 10[0-7]) bg=1 ;;
          38 | 48)
            [[ "$p" == 38 ]] && fg=1 || bg=1
            [[ "${ps[j + 1]:-}" == 5 ]] && j=$((j + 2)) || j=$((j + 4))
            ;;
        esac
      done
      continue
    fi
    if [[ "$c" == $'\x0e' ]]; then acs=1; i=$((i + 1)); continue; fi
    if [[ "$c" == $'\x0f' ]]; then acs=0; i=$((i + 1)); continue; fi
    if ((col == $2)); then
      local out="$c"
      ((bold)) && out+=" bold"
      ((under)) && out+=" underline"
      ((rev)) && out+=" reverse"
      ((fg || bg)) && out+=" colour"
      ((acs)) && out+=" line"
      printf '%s' "$out"
      return
    fi
    col=$((col + 1))
    i=$((i + 1))
  done
  printf ' '
}

# cursor: where the terminal's cursor is, as "COL ROW", or "hidden".
cursor() {
  local flag x y
  read -r flag x y < <(_tmux display-message -p -t "$E2E_TARGET" '#{cursor_flag} #{cursor_x} #{cursor_y}')
  if [[ "$flag" == 1 ]]; then echo "$x $y"; else echo hidden; fi
}

# resize COLS ROWS: changes the terminal's size under the running program.
resize() { _tmux resize-window -t "$E2E_TARGET" -x "$1" -y "$2"; }

# wait_exit [SECONDS]: waits until the program has ended; fails if its status is not 0.
wait_exit() {
  wait_for "TRIMWELL-EXITED" "${1:-10}"
  local status
  status="$(cat "$E2E_STATE/status")"
  [[ "$status" == 0 ]] || fail "the program ended with status $status"
}

# wait_for_print: waits up to 5 s for a job in LPT1.PRN, fails when none comes, and sets
# printed to the file's bytes exactly (a sentinel keeps the final line end, which $(...)
# would drop).
wait_for_print() {
  for _ in $(seq 1 100); do
    [[ -s "$WORK/LPT1.PRN" ]] && break
    sleep 0.05
  done
  [[ -s "$WORK/LPT1.PRN" ]] || fail "nothing was printed to LPT1.PRN"
  printed="$(cat "$WORK/LPT1.PRN"; printf x)"
  printed="${printed%x}"
}

# add_meal_to_log ANSWER: in the meal calculator, Disk File > Add to disk file, the question
# answered with ANSWER (y or n).
add_meal_to_log() {
  send Escape d
  wait_for "View Disk File"
  send Enter
  wait_for "Add Meal to Disk file"
  send "$1"
  wait_gone "Add Meal to Disk file"
}

# print_document: Help > Skill Areas Overview, then Print > Printer.
print_document() {
  wait_for "The Trimwell"
  send Escape h
  wait_for "Skill Areas Overview"
  send Enter
  wait_for "TRIMWELL: SKILL AREAS OVERVIEW"
  send Escape p
  wait_for "Printer"
  send Enter
}

# print_screen_held: the questionnaire on a one-statement question file, answered, its
# screen printed: the image waits in the printer stream, with no end of document.
print_screen_held() {
  wait_for "The Trimwell"
  printf 'I eat slowly.\r\n' >"$WORK/Diet_qes.txt"
  send Escape s
  wait_for "Diet Evaluation Questions"
  send Enter
  wait_for "Dieting Success Questionnaire"
  send Enter
  wait_for "Congratulations!"
  send Enter
  wait_gone "Congratulations!"
  send Escape p
  wait_for "Print Screen"
  send Enter
  wait_for "Print Main Screen"
  send Enter
  wait_gone "Print Main Screen"
}

# exit_program: the main window's Exit > Exit, then the program must have ended
# cleanly and left the terminal as it was.
exit_program() {
  send Escape x
  send x
  wait_exit
  check_terminal_restored
}

# After the program ended: the terminal is as it was before it started.
check_terminal_restored() {
  [[ -f "$E2E_STATE/after" ]] || fail "the program has not ended"
  [[ "$(cat "$E2E_STATE/before")" == "$(cat "$E2E_STATE/after")" ]] ||
    fail "terminal modes changed: $(cat "$E2E_STATE/before") -> $(cat "$E2E_STATE/after")"
  local flags
  flags="$(_tmux display-message -p -t "$E2E_TARGET" \
    'alternate=#{alternate_on} mouse=#{mouse_any_flag} cursor=#{cursor_flag} keypad=#{keypad_cursor_flag}')"
  [[ "$flags" == "alternate=0 mouse=0 cursor=1 keypad=0" ]] ||
    fail "terminal not restored: $flags"
}
