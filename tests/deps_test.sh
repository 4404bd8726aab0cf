#!/usr/bin/env bash
# scripts/deps against stand-ins for dpkg-query, apt-get, sudo and locale: what each of its
# modes asks apt for, that a package waiting for its triggers counts as installed, and that a
# held package lock is waited for instead of failing.
set -euo pipefail
deps="$(realpath "$1")"
stubs="$(mktemp -d "${TMPDIR:-/tmp}/trimwell-deps.XXXXXX")"
trap '[ -n "${KEEP:-}" ] || rm -rf "$stubs"' EXIT
export STUBS="$stubs" PATH="$stubs:$PATH" TRIMWELL_APT_WAIT=3

cat >"$stubs/dpkg-query" <<'EOF'
#!/bin/sh
# dpkg-query -W -f='${Status}' NAME: the status listed in $STUBS/status, else not installed.
for name; do :; done
line=$(grep "^$name " "$STUBS/status") || { echo "no packages found matching $name" >&2; exit 1; }
printf '%s' "${line#* }"
EOF
cat >"$stubs/apt-get" <<'EOF'
#!/bin/sh
# Records its arguments; refuses with apt's lock message while $STUBS/locked counts down.
n=$(cat "$STUBS/locked" 2>/dev/null || echo 0)
if [ "$n" -gt 0 ]; then
  echo $((n - 1)) >"$STUBS/locked"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
echo "$*" >>"$STUBS/apt.log"
EOF
printf '#!/bin/sh\nexec "$@"\n' >"$stubs/sudo"
printf '#!/bin/sh\necho C.utf8; echo de_DE.utf8\n' >"$stubs/locale"
chmod +x "$stubs"/*

failures=0
check() {
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: got \"$2\", expected \"$3\"" >&2
    failures=$((failures + 1))
  fi
}
# installs MODE: the packages the mode asked apt to install ("" when it asked nothing).
installs() {
  rm -f "$stubs/apt.log"
  "$deps" "$1" >/dev/null 2>"$stubs/stderr" || return $?
  sed -n 's/.* install -y -q --no-install-recommends //p' "$stubs/apt.log" 2>/dev/null || true
}

all="g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux procps"
all+=" clang-format clang-tidy units dpkg-dev file man-db locales clang libclang-rt-dev lld valgrind"

: >"$stubs/status"
check "run on a bare system" "$(installs run)" "g++ cmake ninja-build pkg-config libncurses-dev"
check "package on a bare system" "$(installs package)" \
  "g++ cmake ninja-build pkg-config libncurses-dev dpkg-dev file man-db"
check "test on a bare system" "$(installs test)" "$all"

# Everything there, man-db and tmux part-way through being set up: nothing to install.
for p in $all; do echo "$p install ok installed"; done >"$stubs/status"
sed -i 's/^man-db .*/man-db install ok triggers-pending/; s/^tmux .*/tmux install ok half-configured/' \
  "$stubs/status"
check "test with triggers pending" "$(installs test)" ""
check "apt was not asked" "$(cat "$stubs/apt.log" 2>/dev/null || true)" ""
# A package removed but with its configuration left counts as missing.
sed -i 's/^units .*/units deinstall ok config-files/' "$stubs/status"
check "a removed package" "$(installs test)" "units"

# The lock held by another apt for two tries, then free: waited for.
: >"$stubs/status"
echo 2 >"$stubs/locked"
check "run behind a held lock" "$(installs run)" "g++ cmake ninja-build pkg-config libncurses-dev"
grep -q "waiting" "$stubs/stderr" || { echo "FAIL: no word about the wait" >&2; failures=$((failures + 1)); }
# Held for longer than the wait: apt's own failure comes through.
echo 1000 >"$stubs/locked"
status=0
installs run >/dev/null || status=$?
check "a lock never freed" "$status" "100"

[ "$failures" -eq 0 ] && echo "deps: all passed"
