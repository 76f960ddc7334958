#!/usr/bin/env bash
# The installation as `make install` lays it down, started from its own
# folder by a user who has never run it: the front end's first start writes
# the settings of every program, the engine runs a job through the front end
# and shows the help, and the plot driver previews and prints the job's
# plot-file set with the installed plot-system files.
#
#   installation_test.sh BUILD_DIR BIN_DIR SOURCE_DIR OSKAPLOT_SCRIPTED
#
# BIN_DIR is the installation folder the build lays out (KURVO_BIN_DIR).
set -euo pipefail
build="$1" bin="$2" src="$3" scripted="$4"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kurvo-install-XXXXXX")
strays=()
trap 'rm -f "${strays[@]}"; rm -rf "$tmp"' EXIT
prefix="$tmp/opt/kurvo"
fail() { echo "FAIL: $*" >&2; exit 1; }

# What a user or a run leaves in the build's installation folder: a drawing
# that a transfer wrote into OSKA/, a listing, a note of their own. They lie
# there only while the installation is made (other tests copy the folder).
strays=("$bin/OSKA/KPSTRAY$$.DXF" "$bin/stray$$.out" "$bin/notes-$$.txt")
for f in "${strays[@]}"; do echo "left by a user" >"$f"; done
cmake --install "$build" --prefix "$prefix" >/dev/null
rm -f "${strays[@]}"

# The installation holds the programs and the files the project ships, and nothing else.
expected=$( { printf '%s\n' Kurvomnu kurvo sheetcut Kurvo.html CUSTOM_VEHICLE_EXAMPLES.CUS OSKA/OskaLaunch OSKA/oskaplot
              (cd "$src/engine/data" && ls)
              (cd "$src/plotdriver/data" && ls | sed 's|^|OSKA/|'); } | sort)
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] ||
  fail "the installation is not the shipped files: $(diff <(echo "$expected") <(echo "$installed") | grep '^[<>]' | tr '\n' ' ')"

# A user of their own: home, settings and runtime folders in the scratch folder.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share"
export XDG_RUNTIME_DIR="$tmp/runtime" KURVO_NONINTERACTIVE=1
unset KURVO_APPS_DIR KURVO_CAD_SESSION
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
data="$HOME/Kurvo"

# The engine started by hand from another folder before the front end wrote
# its settings: the message names the settings file and where it was looked for.
elsewhere="$tmp/elsewhere"
mkdir -p "$elsewhere"
set +e
(cd "$elsewhere" && "$prefix/kurvo" "-I$src/examples/demo.job" -Odemo.out -Xdemo.end >"$tmp/no-ini.txt" 2>&1)
code=$?
set -e
[ "$code" -eq 255 ] || fail "kurvo without KURVO.INI ended with $code: $(cat "$tmp/no-ini.txt")"
grep -q "KPINIT: UNABLE TO OPEN INITIALISATION FILE KURVO.INI IN $elsewhere/ OR $prefix/" "$tmp/no-ini.txt" ||
  fail "the message does not name KURVO.INI and its folders: $(cat "$tmp/no-ini.txt")"

# First start: the settings report, and with it every settings file.
"$prefix/Kurvomnu" "-s$tmp/settings.txt" 2>"$tmp/first-start.txt" || fail "Kurvomnu's first start: $(cat "$tmp/first-start.txt")"
[ -s "$tmp/settings.txt" ] || fail "no settings report"
for f in KPMENU.INI KURVO.INI PLPTHNAM.INI OSKA/PLPTHNAM.INI; do
  [ -f "$prefix/$f" ] || fail "the first start wrote no $f"
done
for f in WORK PLOT VEHICLES.CUS CUSTOM_VEHICLE_EXAMPLES.CUS; do
  [ -e "$data/$f" ] || fail "the first start made no $data/$f"
done
grep -qx "$prefix/kurvo-help.txt" "$prefix/KURVO.INI" || fail "KURVO.INI does not name the engine's installed help"
grep -qx "$prefix/VEHICLES.STD" "$prefix/KURVO.INI" || fail "KURVO.INI does not name the installed vehicles"

# The engine, started by the front end in the program folder, on the demonstration job.
"$prefix/Kurvomnu" "-I$src/examples/demo-plot.job" "-O$data/WORK/demo.out" "-X$data/WORK/demo.end" \
  >"$tmp/engine.txt" 2>&1 || fail "Kurvomnu -I: $(cat "$tmp/engine.txt")"
[ "$(cat "$data/WORK/demo.end" 2>/dev/null)" = "$(printf '   0\nKURVO: END OF RUN')" ] ||
  fail "the engine's run: $(cat "$data/WORK/demo.end" 2>/dev/null) $(cat "$tmp/engine.txt")"
[ -f "$data/PLOT/KPDEMO.HDR" ] || fail "no plot-file set KPDEMO in $data/PLOT"

# The installed engine started by hand from another folder finds the
# settings the front end wrote into its program folder.
(cd "$elsewhere" && "$prefix/kurvo" "-I$src/examples/demo.job" -Odemo.out -Xdemo.end >"$tmp/by-hand.txt" 2>&1) ||
  fail "kurvo by hand: $(cat "$tmp/by-hand.txt")"
[ -f "$data/DEMO.DXF" ] || fail "kurvo by hand wrote no $data/DEMO.DXF"

# HELP at the engine's console lists the commands of the installed text help.
(cd "$elsewhere" && printf 'HELP\n$END\n' | "$prefix/kurvo" -K -Ohelp.out >"$tmp/help.txt" 2>&1) ||
  fail "kurvo -K: $(cat "$tmp/help.txt")"
grep -q "PLOT/SWEPT/PATH" "$tmp/help.txt" || fail "HELP did not list the commands: $(cat "$tmp/help.txt")"
! grep -q "<" "$tmp/help.txt" || fail "HELP showed markup: $(cat "$tmp/help.txt")"

# The plot driver in the installed plot-system folder: drawing 1 of the set
# shown at once, then printed.
printf 'snapshot %s\nkey 13\nmenu 60005\npress 102 23\nkey 13\nmenu 60008\n' "$tmp/preview.png" >"$tmp/script.txt"
"$scripted" -C "$prefix/OSKA/" --pdf "$tmp/print.pdf" --script "$tmp/script.txt" kpDEMO 1 1 \
  2>"$tmp/plot-driver.txt" || fail "oskaplot on the installed folder: $(cat "$tmp/plot-driver.txt")"
[ -s "$tmp/preview.png" ] || fail "no preview"
pdfinfo "$tmp/print.pdf" | grep -q '^Pages: *1$' || fail "the print is not one page"
echo "installation in $prefix runs as shipped"
