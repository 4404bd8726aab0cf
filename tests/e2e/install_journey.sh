# Installed like any Linux program: cmake --install into a staging folder (DESTDIR) under
# its own prefix, and the Debian package unpacked. Either one runs from an empty folder:
# the main window, a help document and the questionnaire read from the installed files,
# and what the program writes lands in the current folder, never among the installed
# files, or in the folder named by --dir or TRIMWELL_DIR. The command line: --help, --version,
# their short forms, --dir, and anything else refused.
#
# Needs CMAKE and CPACK (set by ctest) and dpkg-deb.

source "$(dirname "$0")/lib.sh"
e2e_init "$@"

build="$(dirname "$E2E_PROGRAM")"
[[ -f "$build/cmake_install.cmake" ]] || fail "no build folder at $build"
CMAKE="${CMAKE:-cmake}"
CPACK="${CPACK:-cpack}"
E2E_COPY_DATA=0
home="$E2E_STATE/home"
mkdir -p "$home"

# A fingerprint of a folder's files, to show that nothing was written there.
fingerprint() { (cd "$1" && find . -type f -exec md5sum {} + | sort); }

# The installed program from an empty folder, with no files of the user's own.
journey_from_empty_folder() {
  local program="$1" share="$2"
  local before
  before="$(fingerprint "$share")"
  start 80 25 HOME="$home" XDG_DATA_HOME= "$program"
  print_document
  wait_for "Sent to Spooler"
  send Enter
  send Escape f q
  wait_gone "Information"
  send Escape s
  wait_for "Diet Evaluation Questions"
  send Enter
  wait_for "Dieting Success Questionnaire"
  expect_screen "1.    $(head -1 "$E2E_DATA/Diet_qes.txt" | cut -c1-30)"
  send Escape f x
  wait_gone "Dieting Success Questionnaire"
  exit_program
  [[ "$(ls -A "$WORK")" == "LPT1.PRN" ]] || fail "the working folder holds: $(ls -A "$WORK")"
  [[ "$(fingerprint "$share")" == "$before" ]] || fail "the installed files changed"
  [[ ! -e "$home/.local" ]] || fail "something was written to the home folder"
}

# cmake --install, DESTDIR and a prefix of its own.
root="$E2E_STATE/root"
DESTDIR="$root" "$CMAKE" --install "$build" --prefix /opt/trimwell >/dev/null
installed="$root/opt/trimwell"
[[ -x "$installed/bin/trimwell" ]] || fail "no bin/trimwell"
for f in "$E2E_DATA"/*; do
  cmp -s "$f" "$installed/share/trimwell/$(basename "$f")" || fail "share/trimwell: ${f##*/}"
done
docs="$installed/share/doc/trimwell"
cmp -s "$E2E_DATA/../README.md" "$docs/README" || fail "no README"
cmp -s "$E2E_DATA/../debian/copyright" "$docs/copyright" || fail "no copyright file"
for f in changelog changelog.Debian; do
  gzip -t "$docs/$f.gz" 2>/dev/null || fail "no $f.gz"
done
page="$installed/share/man/man1/trimwell.1.gz"
gzip -t "$page" 2>/dev/null || fail "no gzipped manual page"
[[ ! -e "${page%.gz}" ]] || fail "an uncompressed manual page is installed too"
if command -v man >/dev/null; then
  shown="$(MANWIDTH=80 man --warnings -l "$page" 2>"$E2E_STATE/man-warnings")"
  [[ ! -s "$E2E_STATE/man-warnings" ]] || fail "man: $(cat "$E2E_STATE/man-warnings")"
  for text in "TRIMWELL_PRINTER" "NO_COLOR" "ESCDELAY" "XDG_DATA_HOME" "LPT1.PRN" "lp -d" \
    "TRIMWELL_DIR" "--dir" "REPORTING BUGS" "AUTHORS" "MIT License"; do
    [[ "$shown" == *"$text"* ]] || fail "the manual page does not mention $text"
  done
fi
program="$installed/bin/trimwell"

# The command line.
version="$(sed -n 's/^project(trimwell VERSION \([0-9.]*\).*/\1/p' "$E2E_DATA/../CMakeLists.txt")"
for option in --version -V; do
  out="$("$program" $option 2>"$E2E_STATE/err")" || fail "$option failed"
  [[ "$out" == "trimwell $version"$'\n'*"MIT License"* && ! -s "$E2E_STATE/err" ]] ||
    fail "$option: $out"
done
for option in --help -h; do
  out="$("$program" $option 2>"$E2E_STATE/err")" || fail "$option failed"
  [[ "$out" == "Usage: trimwell"* && "$out" == *TRIMWELL_PRINTER* && "$out" == *--dir* &&
    ! -s "$E2E_STATE/err" ]] || fail "$option: $out"
done
# Refused, with status 2 and a pointer to --help; a folder that cannot be worked in, with 1.
touch "$E2E_STATE/a-file"
while IFS='|' read -r args want message; do
  status=0
  # shellcheck disable=SC2086
  out="$("$program" $args 2>"$E2E_STATE/err" </dev/null)" || status=$?
  [[ $status == "$want" && -z "$out" ]] || fail "trimwell $args: status $status, output $out"
  grep -qF "$message" "$E2E_STATE/err" || fail "trimwell $args: $(cat "$E2E_STATE/err")"
  [[ $want == 1 ]] || grep -q "Try 'trimwell --help'" "$E2E_STATE/err" || fail "trimwell $args"
done <<TABLE
-x|2|unknown argument '-x'
--help extra|2|unknown argument 'extra'
file.txt|2|unknown argument 'file.txt'
--versions|2|unknown argument '--versions'
--dir|2|option '--dir' needs a directory
-d $E2E_STATE/no-such-folder|1|no such directory: '$E2E_STATE/no-such-folder'
--dir=$E2E_STATE/a-file|1|not a directory: '$E2E_STATE/a-file'
-d $E2E_STATE/Ärger|1|no such directory: '$E2E_STATE/Ärger'
TABLE
# Control codes in a name are shown, never sent: ESC, and CSI as a C1 control in UTF-8.
"$program" -d "$E2E_STATE/x"$'\e[31m\xc2\x9b' 2>"$E2E_STATE/err" </dev/null || true
grep -qF "no such directory: '$E2E_STATE/x\\x1b[31m\\xc2\\x9b'" "$E2E_STATE/err" ||
  fail "a name with control codes: $(od -c "$E2E_STATE/err")"
status=0
TRIMWELL_DIR="$E2E_STATE/a-file" "$program" 2>"$E2E_STATE/err" </dev/null || status=$?
[[ $status == 1 ]] && grep -qF "not a directory: '$E2E_STATE/a-file' (TRIMWELL_DIR)" \
  "$E2E_STATE/err" || fail "TRIMWELL_DIR of a file: status $status, $(cat "$E2E_STATE/err")"

journey_from_empty_folder "$program" "$installed/share/trimwell"

# A file of the user's own wins over the installed one: first the one in the user's data
# folder, then one in the current folder. Letter case does not matter in either.
mkdir -p "$E2E_STATE/xdg/trimwell"
printf 'FROM THE USER DATA FOLDER\r\n' >"$E2E_STATE/xdg/trimwell/DIETALL.DOC"
start 80 25 HOME="$home" XDG_DATA_HOME="$E2E_STATE/xdg" "$program"
wait_for "The Trimwell"
send Escape h
wait_for "Skill Areas Overview"
send Enter
wait_for "FROM THE USER DATA FOLDER"
send Escape f q
wait_gone "Information"
printf 'FROM THE CURRENT FOLDER\r\n' >"$WORK/dietall.doc"
send Escape h
wait_for "Skill Areas Overview"
send Enter
wait_for "FROM THE CURRENT FOLDER"
send Escape f q
wait_gone "Information"
exit_program

# --dir: a meal logged and a print land in the folder named, not in the current one, and a
# file of the user's own there wins over the installed one; TRIMWELL_DIR does the same.
records="$E2E_STATE/records"
mkdir -p "$records"
printf 'FROM THE RECORDS FOLDER\r\n' >"$records/Dietall.Doc"
start 80 25 HOME="$home" XDG_DATA_HOME= "$program" --dir "$records"
wait_for "The Trimwell"
send Escape h
wait_for "Skill Areas Overview"
send Enter
wait_for "FROM THE RECORDS FOLDER"
send Escape p
wait_for "Printer"
send Enter
wait_for "Sent to Spooler"
send Enter
send Escape f q
wait_gone "Information"
send Escape s
wait_for "Meal Calorie/Fat Calculator"
send Down Enter
wait_for "═ Meal Calorie/Fat Calculator ═"
send b F5
wait_for "(1 units)"
add_meal_to_log y
send Escape f x
wait_gone "Meal Calorie/Fat Calculator"
exit_program
grep -q "List of Foods/Calories/Fats" "$records/CALCALC.LOG" || fail "no meal in the --dir folder"
grep -q "FROM THE RECORDS FOLDER" "$records/LPT1.PRN" || fail "no print in the --dir folder"
[[ -z "$(ls -A "$WORK")" ]] || fail "the current folder holds: $(ls -A "$WORK")"
# The option holds for the command-line modes too.
out="$(cd "$WORK" && "$program" -d "$records" export meals)" || fail "export with -d failed"
[[ "$out" == "date,date_text,meal,item,units,calories,fat"$'\r\n'[0-9]* ]] || fail "export -d: $out"
start 80 25 HOME="$home" XDG_DATA_HOME= TRIMWELL_DIR="$records" "$program"
wait_for "The Trimwell"
send Escape h
wait_for "Skill Areas Overview"
send Enter
wait_for "FROM THE RECORDS FOLDER"
send Escape f q
wait_gone "Information"
exit_program
[[ -z "$(ls -A "$WORK")" ]] || fail "the current folder holds: $(ls -A "$WORK")"

# The Debian package: its control fields and files, then the program it holds.
"$CPACK" -B "$E2E_STATE/package" --config "$build/CPackConfig.cmake" >/dev/null
debs=("$E2E_STATE"/package/trimwell_*.deb)
[[ -f "${debs[0]}" ]] || fail "no .deb was made"
deb="${debs[0]}"
[[ "$(dpkg-deb -f "$deb" Package)" == trimwell ]] || fail "package name"
[[ "$(dpkg-deb -f "$deb" Version)" == "$version"-[0-9]* ]] || fail "package version"
[[ "$(dpkg-deb -f "$deb" Maintainer)" == *@* ]] || fail "no maintainer"
depends="$(dpkg-deb -f "$deb" Depends)"
# A statically linked program (the shipping build) needs no shared library.
if readelf -d "$build/trimwell" 2>/dev/null | grep -q NEEDED; then
  for lib in libc6 libncursesw6 libtinfo6 libstdc++6; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
  done
else
  [[ "$depends" != *libncursesw6* ]] || fail "a static program depends on $depends"
fi
contents="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/trimwell ./usr/share/trimwell/Dietall.Doc ./usr/share/trimwell/Diet_qes.txt \
  ./usr/share/man/man1/trimwell.1.gz ./usr/share/doc/trimwell/README \
  ./usr/share/doc/trimwell/copyright ./usr/share/doc/trimwell/changelog.Debian.gz; do
  [[ "$contents" == *" $f"* ]] || fail "the package lacks $f"
done
dpkg-deb -x "$deb" "$E2E_STATE/unpacked"
journey_from_empty_folder "$E2E_STATE/unpacked/usr/bin/trimwell" "$E2E_STATE/unpacked/usr/share/trimwell"
echo "install journey passed"
