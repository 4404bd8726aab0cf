#!/usr/bin/env bash
# Keeps the test run off the user's printer: every test sets its own TRIMWELL_PRINTER (or
# unsets it) and works in its own folder. "record" notes the state of the printer file that
# the run's environment names; "check", after every other test, fails when it changed.
#
#   printer_guard.sh record|check STATE_FILE
set -euo pipefail
action="$1" state="$2"
printer="${TRIMWELL_PRINTER:-}"

describe() {
  if [[ -z "$printer" || "$printer" == "|"* ]]; then
    echo "no printer file"
  elif [[ -e "$printer" ]]; then
    echo "$(stat -c '%s %Y' -- "$printer") $(cksum <"$printer")"
  else
    echo "absent"
  fi
}

case "$action" in
  record) describe >"$state" ;;
  check)
    now="$(describe)"
    before="$(cat "$state")"
    if [[ "$now" != "$before" ]]; then
      echo "the tests touched the printer named by TRIMWELL_PRINTER ($printer): $before -> $now" >&2
      exit 1
    fi
    ;;
  *) echo "usage: $0 record|check STATE_FILE" >&2; exit 2 ;;
esac
