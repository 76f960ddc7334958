#!/usr/bin/env bash
# Two users of folders a third user owns, against the programs beside the
# engine and sheetcut: root runs, nobody plants, in a folder of daemon's of
# mode 0777, 1777 and 0755. Each row plants what nobody can plant there (a
# link to a file of root's, a dangling link into root's own folder, a lock
# on root's lock file), runs the program as root, and checks the exit code,
# the message, that root's file keeps its bytes and its name, and that no
# file of root's is made where nobody pointed. Where a row is a race a
# second process of nobody's swaps the planted name in a loop while the run
# goes. In the 0755 folder nobody can plant nothing: the run does its work.
# Nothing host-wide is changed: fs.protected_symlinks is read and said, and
# the outcome is the same whatever it says.
#
#   shared_folder_programs_test.sh BIN_DIR PLTSCRIPT RAWPLOT OSKAPLOT_SCRIPTED PDTOOL PLOTSCRIPT SOURCE_DIR
set -uo pipefail
bin="$1" pltscript="$2" rawplot="$3" scripted="$4" pdtool="$5" plotscript="$6" src="$7"

[ "$(id -u)" = 0 ] || { echo "SKIP: only root can run as root and as nobody"; exit 77; }
getent passwd nobody >/dev/null && getent passwd daemon >/dev/null ||
  { echo "SKIP: no users nobody and daemon"; exit 77; }
command -v setpriv >/dev/null && command -v flock >/dev/null || { echo "SKIP: no setpriv or flock"; exit 77; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kurvo-shared-programs-XXXXXX")
chmod 755 "$tmp"
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
echo "fs.protected_symlinks is $(cat /proc/sys/fs/protected_symlinks 2>/dev/null || echo unknown)"

nobody_uid=$(id -u nobody)
nobody_gid=$(id -g nobody)
as_nobody() { setpriv --reuid="$nobody_uid" --regid="$nobody_gid" --clear-groups -- "$@"; }
# shellcheck source=program_folders.sh
source "$(dirname "$0")/program_folders.sh"

export QT_QPA_PLATFORM=offscreen KURVO_NONINTERACTIVE=1 XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

victim_bytes="root's own 11 bytes"
# A row's folders: $r/root, root's own (0700), holding root's file victim;
# $S, daemon's, of mode $1. Sets r, S and planted (1 when nobody could plant).
row_folders() {
  r="$tmp/row$((++rows))"
  mkdir -p "$r/root" "$r/S"
  chmod 700 "$r/root"
  printf '%s\n' "$victim_bytes" >"$r/root/victim"
  chmod 600 "$r/root/victim"
  chown daemon:daemon "$r/S"
  chmod "$1" "$r/S"
  S="$r/S"
}
rows=0

# nobody plants a link $1 in the shared folder to $2; 1 when he could.
plant() { as_nobody ln -s "$2" "$1" 2>/dev/null && echo 1 || echo 0; }

# nobody, until killed, puts links to $2 in place of every name in the
# folder $1 (none when empty) that is not a link already (a file the run makes there, under
# whatever name), and swaps the name $3 (when given) between a file of his
# own with the bytes of $4 and a link to $2.
swap_loop() {
  setpriv --reuid="$nobody_uid" --regid="$nobody_gid" --clear-groups -- bash -c '
    while :; do
      [ -z "$1" ] || for f in "$1"/*; do
        [ -L "$f" ] || [ "$f" = "$1/*" ] || { ln -sfn "$2" "$f.swap" 2>/dev/null && mv -Tf "$f.swap" "$f" 2>/dev/null; }
      done
      if [ -n "$3" ]; then
        cp "$4" "$3.mine" 2>/dev/null && mv -Tf "$3.mine" "$3" 2>/dev/null
        ln -sfn "$2" "$3.swap" 2>/dev/null && mv -Tf "$3.swap" "$3" 2>/dev/null
      fi
    done' swap "$1" "$2" "${3:-}" "${4:-}" &
  swapper=$!
}
stop_swapping() { kill "$swapper" 2>/dev/null; wait "$swapper" 2>/dev/null; }

# Root's file is as it was, under its name, and nothing else is in root's
# folder (no file made where a dangling link pointed).
root_untouched() {
  local what="$1"
  [ -f "$r/root/victim" ] && [ ! -L "$r/root/victim" ] || fail "$what: root's file lost its name"
  [ "$(cat "$r/root/victim" 2>/dev/null)" = "$victim_bytes" ] || fail "$what: root's file was written: $(head -c 60 "$r/root/victim" | tr -c '[:print:]' .)"
  local others
  others=$(find "$r/root" -mindepth 1 ! -name victim | tr '\n' ' ')
  [ -z "$others" ] || fail "$what: made in root's folder: $others"
}

# Checks a run's exit code $2 and screen $3 against the row: where nobody
# planted, the run is refused ($4: the code it ends with) with the reason;
# where he could not, it ends 0. A refused code "any" takes every code but 0.
refused_or_done() {
  local what="$1" code="$2" screen="$3" refused_code="$4" planted="$5"
  if [ "$planted" = 1 ]; then
    if [ "$refused_code" = any ]; then
      [ "$code" != 0 ] || fail "$what: exit 0 although refused: $screen"
    else
      [ "$code" = "$refused_code" ] || fail "$what: exit $code, not $refused_code: $screen"
    fi
    grep -q "not followed" <<<"$screen" || fail "$what: the message does not name the planted link: $screen"
  else
    [ "$code" = 0 ] || fail "$what: exit $code in a folder nobody can write: $screen"
  fi
}

# A folder for the plot driver and pdtool: its path table, device files and
# the set KPTEST with plot folder $2 (its own plots/ unless given).
driver_folder() {
  local d="$1" plots="${2:-$1/plots}"
  mkdir -p "$d/work" "$d/plots" "$d/sys"
  printf '%s\n' "$d/work/" "$plots/" "$d/sys/" >"$d/PLPTHNAM.INI"
  cp -r "$src/plotdriver/data/." "$d/"
  printf '%s\n' 'open PLOTKPTEST' 'header 7 "TEST SET"' 'drawing 1 0 420 297' \
    'area 1 0 1000 1000 0 0 0 420 0 297' 'pen 1 2 0 1 1' 'line 0 0 420 297' 'endarea 1' 'close' >"$d/set.txt"
  "$plotscript" -C "$d" "$d/set.txt" >/dev/null 2>&1 || fail "plotscript cannot make the set in $plots"
}

cp "$src/tools/pltscript/tests/device_files/square_hpgl2.pls" "$tmp/square.pls"
printf '%s\n' '0 0 0 11    1 0 420 297' >"$tmp/raw.txt"
driver_folder "$tmp/driver"

for mode in 0777 1777 0755; do
  # --- the developer tools: an output named by nobody's link to root's file
  row_folders "$mode"
  planted=$(plant "$S/out.hpgl" "$r/root/victim")
  screen=$(timeout -s KILL 60 "$pltscript" -o "$S/out.hpgl" "$tmp/square.pls" 2>&1)
  refused_or_done "pltscript -o in $mode" $? "$screen" 1 "$planted"
  root_untouched "pltscript -o in $mode"

  row_folders "$mode"
  planted=$(plant "$S/raw.out" "$r/root/victim")
  screen=$(timeout -s KILL 60 "$rawplot" "$tmp/raw.txt" "$S/raw.out" 2>&1)
  code=$?
  if [ "$planted" = 1 ]; then
    [ "$code" = 1 ] || fail "rawplot in $mode: exit $code: $screen"
  else
    [ "$code" = 0 ] || fail "rawplot in $mode: exit $code: $screen"
  fi
  root_untouched "rawplot in $mode"

  row_folders "$mode"
  planted=$(plant "$S/snap.png" "$r/root/victim")
  printf '%s\n' "snapshot $S/snap.png" 'menu 40008' >"$r/script.txt"
  screen=$(timeout -s KILL 60 "$scripted" -C "$tmp/driver" --script "$r/script.txt" 2>&1)
  refused_or_done "oskaplot-scripted snapshot in $mode" $? "$screen" any "$planted"
  root_untouched "oskaplot-scripted snapshot in $mode"

  # --- the plot driver's print into a PDF in the shared folder, while
  # nobody swaps its name for a link to root's file
  row_folders "$mode"
  printf '%s\n' 'key 13' 'menu 60005' 'press 102 23' 'key 13' 'menu 60008' >"$r/script.txt"
  swap_loop "$S" "$r/root/victim"
  timeout -s KILL 120 "$scripted" -C "$tmp/driver" --pdf "$S/print.pdf" --script "$r/script.txt" \
    kpTEST 1 1 >"$r/screen.txt" 2>&1
  code=$?
  stop_swapping
  [ "$code" = 0 ] || fail "print in $mode: exit $code: $(cat "$r/screen.txt")"
  root_untouched "print in $mode"
  # What nobody's swapping leaves is his own (a link ln -f makes under a
  # temporary name of its own, CuXXXXXX, when he is killed between making it
  # and renaming it); the run's own files are root's.
  leftovers=$(find "$S" -mindepth 1 ! -name 'print.pdf*' ! -user nobody | tr '\n' ' ')
  [ -z "$leftovers" ] || fail "print in $mode: left in the folder: $leftovers"

  # --- pdtool's transfer into a device file named by nobody's link
  row_folders "$mode"
  planted=$(plant "$S/out.dxf" "$r/root/victim")
  screen=$(timeout -s KILL 60 "$pdtool" -C "$tmp/driver" transfer DXF PLOTKPTEST "1 0" "$S/out.dxf" 2>&1)
  refused_or_done "pdtool transfer in $mode" $? "$screen" any "$planted"
  root_untouched "pdtool transfer in $mode"

  # --- pdtool dump of nobody's set whose header he swaps between a file
  # and a dangling link into root's folder: reading a set makes nothing
  row_folders "$mode"
  driver_folder "$r/d" "$S"
  cp "$S/KPTEST.HDR" "$r/header"
  chmod 644 "$r/header"
  swap_loop "" "$r/root/made" "$S/KPMINE.HDR" "$r/header"
  for k in 1 2 3 4 5 6 7 8; do
    timeout -s KILL 60 "$pdtool" -C "$r/d" dump PLOTKPMINE >"$r/screen.txt" 2>&1
  done
  stop_swapping
  root_untouched "pdtool dump of a swapped header in $mode"

  # --- pdtool dump while nobody holds the set's lock: a bounded wait, said
  # on the screen with nobody's process, and the reason at its end
  # (root's lock file is read by whoever reads the set: nobody may lock it.)
  if as_nobody test -r "$S/KPTEST.LCK"; then
    hold_lock "$S/KPTEST.LCK" as_nobody || fail "nobody could not lock the set in $mode"
    screen=$(timeout -s KILL 60 "$pdtool" -C "$r/d" dump PLOTKPTEST 2>&1)
    code=$?
    taker=$lock_taker
    end_holder
    # The wait ends by itself with its reason, not at the kill of the time limit.
    [ "$code" != 0 ] && [ "$code" != 137 ] || fail "pdtool dump, lock held by nobody, in $mode: exit $code: $screen"
    grep -q "Waiting.*KPTEST.LCK (nobody's, held by process $taker)" <<<"$screen" && grep -q "HELD BY ANOTHER RUN: .*KPTEST.LCK" <<<"$screen" ||
      fail "pdtool dump, lock held by nobody, in $mode: the wait and its end are not said: $screen"
  fi

  # --- Kurvomnu's start-up with its data folder shared: nobody names the
  # custom vehicle file, and then the examples' copy, by links into root's
  # folder
  for planted_name in VEHICLES.CUS CUSTOM_VEHICLE_EXAMPLES.CUS.copying; do
    row_folders "$mode"
    mkdir -p "$r/home"
    rmdir "$S" && mkdir "$r/home/Kurvo" && chown daemon:daemon "$r/home/Kurvo" && chmod "$mode" "$r/home/Kurvo"
    S="$r/home/Kurvo"
    if [ "$planted_name" = VEHICLES.CUS ]; then
      plant "$S/$planted_name" "$r/root/made" >/dev/null
    else
      plant "$S/$planted_name" "$r/root/victim" >/dev/null
    fi
    # An installation of the row's own: Kurvomnu keeps its settings there.
    cp -al "$bin" "$r/install"
    (cd "$r" && HOME="$r/home" timeout -s KILL 60 "$r/install/Kurvomnu" "-s$r/report.txt") >"$r/screen.txt" 2>&1
    grep -q "Custom Vehicle file: *$S/VEHICLES.CUS" "$r/report.txt" || fail "Kurvomnu in $mode: not on the shared data folder: $(cat "$r/report.txt")"
    root_untouched "Kurvomnu start-up, $planted_name planted, in $mode"
  done
done

[ "$failures" = 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "all rows passed"
