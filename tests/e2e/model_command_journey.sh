#!/usr/bin/env bash
# The command-line mode `trimwell model`: the rows it writes for the worked example in both
# unit systems, each refusal of the model (status 1) and each bad option (status 2), with
# nothing on standard output then, and a reader that goes away.
#
#   tests/e2e/model_command_journey.sh <trimwell binary> <data folder>

set -euo pipefail
program="$(realpath "$1")"
state="$(mktemp -d "${TMPDIR:-/tmp}/trimwell-model.XXXXXX")"
trap 'rm -rf "$state"' EXIT
cd "$state"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# run ARGS...: runs the mode, keeping stdout, stderr and the status.
run() {
  set +e
  "$program" model "$@" >out 2>err
  status=$?
  set -e
}

# A man of 40, 178 cm, 100 kg, 500 kcal a day less.
man_metric=(--sex male --age 40 --height 178 --weight 100 --metric)
man_imperial=(--sex male --age 40 --height 70.0787401575 --weight 220.462262185)

# row DAY: the row of that day, without its line end.
row() { sed -n "$(($1 + 2))p" out | tr -d '\r'; }

check_rows() {
  local unit="$1" day30="$2" day365="$3"
  [[ $status -eq 0 ]] || fail "$unit: status $status: $(cat err)"
  [[ ! -s err ]] || fail "$unit: standard error: $(cat err)"
  [[ "$(head -1 out)" == $'day,weight\r' ]] || fail "$unit: header $(head -1 out | od -c)"
  [[ $(wc -l <out) -eq 367 ]] || fail "$unit: $(wc -l <out) lines"
  [[ $(grep -c $'\r$' out) -eq 367 ]] || fail "$unit: a line does not end with CR LF"
  [[ "$(tail -c 2 out | od -An -c | tr -d ' ')" == '\r\n' ]] || fail "$unit: the last line end"
  [[ "$(row 30)" == "30,$day30" ]] || fail "$unit: day 30 is $(row 30)"
  [[ "$(row 365)" == "365,$day365" ]] || fail "$unit: day 365 is $(row 365)"
  local day=0 line
  while IFS=, read -r d w; do
    [[ "$d" == "$day" && "$w" =~ ^[0-9]+\.[0-9][0-9]$'\r'$ ]] || fail "$unit: row $day is $d,$w"
    day=$((day + 1))
  done < <(tail -n +2 out)
}

run "${man_metric[@]}" --change -500
check_rows kilograms 98.06 86.40
[[ "$(row 0)" == "0,100.00" ]] || fail "day 0 is $(row 0)"
metric_out="$(cat out)"
run "${man_imperial[@]}" --change -500
check_rows pounds 216.18 190.49
[[ "$(row 0)" == "0,220.46" ]] || fail "day 0 is $(row 0) lb"

# The same diet as a planned intake (maintenance 2879.55 kcal), with the forms --name=value and
# a decimal-comma locale, which changes nothing.
run "${man_metric[@]}" --intake=2379.55 --activity=1.5 --days=365
[[ $status -eq 0 && "$(cat out)" == "$metric_out" ]] || fail "the planned intake differs"
if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  LC_ALL=de_DE.UTF-8 run "${man_metric[@]}" --change -500
  [[ "$(cat out)" == "$metric_out" ]] || fail "a decimal-comma locale changes the rows"
fi
# No change: the weight stays; --days 0 is the header and day 0 alone.
run "${man_metric[@]}" --change 0 --days 3
[[ "$(tr -d '\r' <out)" == $'day,weight\n0,100.00\n1,100.00\n2,100.00\n3,100.00' ]] ||
  fail "no change: $(cat out)"
run "${man_imperial[@]}" --change +200 --days 0
[[ "$(cat out)" == $'day,weight\r\n0,220.46\r' ]] || fail "--days 0: $(od -c out)"

# Refused by the model: status 1, the reason on standard error, nothing on standard output.
refused() {
  local reason="$1"
  shift
  run "$@"
  [[ $status -eq 1 ]] || fail "status $status for $*"
  [[ ! -s out ]] || fail "standard output for $*: $(head -3 out)"
  [[ "$(cat err)" == "trimwell: $reason"* ]] || fail "for $*: $(cat err)"
  [[ $(wc -l <err) -eq 1 ]] || fail "more than the reason for $*: $(cat err)"
}
refused "the age must be 18 to 100 years" --sex female --age 17 --height 65 --weight 150 \
  --change -500
refused "the age must be 18 to 100 years" --sex female --age 101 --height 65 --weight 150 \
  --change -500
refused "the height must be 47.3 to 90.5 inches" --sex male --age 40 --height 47 --weight 150 \
  --change -500
refused "the height must be 120 to 230 cm" --metric --sex male --age 40 --height 231 \
  --weight 100 --change -500
refused "the weight must be 66.2 to 661.3 lb" --sex male --age 40 --height 70 --weight 66 \
  --change 0
refused "the weight must be 30 to 300 kg" --metric --sex male --age 40 --height 178 \
  --weight 301 --change 0
refused "the activity level must be 1.2 to 2.5" "${man_metric[@]}" --change 0 --activity 2.6
refused "the activity level must be 1.2 to 2.5" "${man_metric[@]}" --change 0 --activity 1.1
refused "the body fat estimated from this weight, height and age comes out at or below zero" \
  --sex male --age 18 --height 200 --weight 55 --metric --change -500
refused "the body fat estimated from this weight, height and age comes out at the whole weight" \
  --sex female --age 40 --height 120 --weight 300 --metric --change -500
refused "the planned intake must be more than 0 kcal a day" "${man_metric[@]}" --intake 0
refused "the planned intake must be more than 0 kcal a day" "${man_metric[@]}" --intake -100
refused "the intake comes out at or below zero: a cut must be smaller than the maintenance intake of 2880 kcal a day" \
  "${man_metric[@]}" --change -2880
# A cut that would take the weight under 30 kg on some day within those asked for.
refused "the weight leaves the range the model holds for (30 to 300 kg) on day 236" \
  "${man_metric[@]}" --change -2800
run "${man_metric[@]}" --change -2800 --days 235
[[ $status -eq 0 && $(wc -l <out) -eq 237 ]] || fail "the days before leaving the range"

# A bad, missing or unreadable option: status 2, a line naming it and the usage line.
usage() {
  local reason="$1"
  shift
  run "$@"
  [[ $status -eq 2 ]] || fail "status $status for $*"
  [[ ! -s out ]] || fail "standard output for $*"
  [[ "$(sed -n 1p err)" == "trimwell: $reason" ]] || fail "for $*: $(cat err)"
  [[ "$(sed -n 2p err)" == "Usage: trimwell model --sex male|female"* ]] || fail "no usage: $*"
}
usage "missing --sex" --age 40 --height 70 --weight 200 --change -500
usage "missing --age" --sex male --height 70 --weight 200 --change -500
usage "missing --height" --sex male --age 40 --weight 200 --change -500
usage "missing --weight" --sex male --age 40 --height 70 --change -500
usage "missing --change or --intake" --sex male --age 40 --height 70 --weight 200
usage "give --change or --intake, not both" "${man_imperial[@]}" --change -500 --intake 2000
usage "--sex must be male or female, not 'other'" --sex other --age 40 --height 70 \
  --weight 200 --change -500
usage "--age needs a number, not 'forty'" --sex male --age forty --height 70 --weight 200 \
  --change -500
usage "--weight needs a number, not '200lb'" --sex male --age 40 --height 70 --weight 200lb \
  --change -500
usage "--change needs a number, not 'nan'" "${man_imperial[@]}" --change nan
usage "--activity needs a number, not ''" "${man_imperial[@]}" --change 0 --activity=
usage "--days needs a whole number from 0, not '-1'" "${man_imperial[@]}" --change 0 --days -1
usage "--days needs a whole number from 0, not '1.5'" "${man_imperial[@]}" --change 0 --days 1.5
usage "--days needs a value" "${man_imperial[@]}" --change 0 --days
usage "--age is given twice" "${man_imperial[@]}" --change 0 --age 41
usage "unknown argument '--kg'" "${man_imperial[@]}" --change 0 --kg
usage "unknown argument 'extra\\x1b'" "${man_imperial[@]}" --change 0 $'extra\e'

# A reader that goes away ends the run quietly with status 1; a full disk is told.
set +e
"$program" model "${man_metric[@]}" --change -500 --days 2000000 2>err | head -c 20 >/dev/null
status=${PIPESTATUS[0]}
set -e
[[ $status -eq 1 ]] || fail "a closed pipe gives status $status"
[[ ! -s err ]] || fail "a closed pipe is told: $(cat err)"
if [[ -w /dev/full ]]; then
  set +e
  "$program" model "${man_metric[@]}" --change -500 >/dev/full 2>err
  status=$?
  set -e
  [[ $status -eq 1 ]] || fail "a full disk gives status $status"
  grep -q "No space left on device" err || fail "a full disk is not told: $(cat err)"
fi

run --help
[[ $status -eq 0 && "$(head -1 out)" == "Usage: trimwell model"* ]] || fail "--help"
echo "model command: ok"
