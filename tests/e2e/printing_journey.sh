# Printing to paper through the usual Linux print commands: with TRIMWELL_PRINTER set to
# '|lp', '|lp -d NAME' or '|lpr', a document printed from the viewer reaches the command
# on its standard input, with the words given as its arguments, and nothing goes to
# LPT1.PRN. Stand-ins for lp and lpr record what they get.

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

stubs="$E2E_STATE/bin"
jobs="$E2E_STATE/jobs"
mkdir -p "$stubs" "$jobs"
cat >"$stubs/lp" <<'EOF'
#!/bin/sh
# Records one job: the name it was called by, its arguments and its standard input. The
# folder appears whole, by a rename, once everything is written.
job="$PRINT_JOBS/.job.$$"
mkdir "$job"
basename "$0" >"$job/name"
for arg in "$@"; do printf '%s\n' "$arg"; done >"$job/args"
cat >"$job/input"
mv "$job" "$PRINT_JOBS/job.$$"
EOF
chmod +x "$stubs/lp"
ln -s lp "$stubs/lpr"

expected="$E2E_STATE/expected"
{ cat "$E2E_DATA/Dietall.Doc"; printf '\f'; } >"$expected"

# TRIMWELL_PRINTER, the program it runs, and the arguments that program gets (";" between).
settings=("|lp" "|lp -d office" "|lpr" "|lpr -P 'Front Desk'")
names=(lp lp lpr lpr)
arguments=("" "-d;office" "" "-P;Front Desk")
for i in "${!settings[@]}"; do
  setting="${settings[i]}" name="${names[i]}" args="${arguments[i]}"
  rm -rf "${jobs:?}"/*
  start 80 25 PATH="$stubs:$PATH" PRINT_JOBS="$jobs" TRIMWELL_PRINTER="$setting" "$E2E_PROGRAM"
  print_document
  wait_for "Sent to Spooler"
  send Enter
  wait_gone "Sent to Spooler"

  deadline=$((SECONDS + 10))
  while [[ -z "$(ls "$jobs")" ]]; do
    ((SECONDS < deadline)) || fail "$setting: no job reached the print command"
    sleep 0.05
  done
  [[ "$(ls "$jobs" | wc -l)" == 1 ]] || fail "$setting: more than one job: $(ls "$jobs")"
  job="$jobs/$(ls "$jobs")"
  [[ "$(cat "$job/name")" == "$name" ]] || fail "$setting: ran $(cat "$job/name"), not $name"
  [[ "$(cat "$job/args")" == "${args//;/$'\n'}" ]] ||
    fail "$setting: arguments $(tr '\n' ' ' <"$job/args")"
  cmp -s "$expected" "$job/input" || fail "$setting: the job is not the document and a form feed"
  [[ ! -e "$WORK/LPT1.PRN" ]] || fail "$setting: LPT1.PRN was written too"

  send Escape f
  wait_for "Quit to Main Menu"
  send q
  wait_gone "Information"
  exit_program
done
echo "printing journey passed"
