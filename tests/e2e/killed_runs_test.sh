#!/usr/bin/env bash
# Runs of the engine and sheetcut that are killed. A signal that lets the
# program end (TERM, INT, HUP) removes what the run made for itself, and only
# that: not the work file that a later run has made under the same name. A
# run killed at once (KILL) leaves its files, and the next run in the same
# folders removes them.
#
#   killed_runs_test.sh BIN_DIR RAWPLOT
set -uo pipefail
bin="$1" rawplot="$2"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kurvo-killed-XXXXXX")
trap 'kill -KILL $(jobs -p) 2>/dev/null; rm -rf "$tmp"' EXIT
failures=0
cases=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# shellcheck source=program_folders.sh
source "$(dirname "$0")/program_folders.sh"

# What a run must not leave in folder $1: temporary files and work files.
leftovers() {
  (cd "$1" && find . \( -name '*.tmp*' -o -name 'KURVO.WRK' -o -name 'SORT?.123' -o -name 'PLTSRT.123' \
    -o -name 'CALCPF.123' \) | sort | tr '\n' ' ')
}

# An engine in command mode, in folder $1, that has opened its listing
# $2, its work file and the DXF J.DXF and waits for the next command on
# the pipe $1/in.$2 (kept open on descriptor $3). Sets $engine to its pid.
start_engine() {
  local d="$1" name="$2" fd="$3"
  mkfifo "$d/in.$name"
  (cd "$d" && exec "$bin/kurvo" -K "-O$name.out" "-X$name.end" <"in.$name" >"$d/$name.screen" 2>&1) &
  engine=$!
  eval "exec $fd>'$d/in.$name'"
  printf '%s\n' '$JOB Killed' 'PLOT/FILE J.DXF' 'STANDARD/VEHICLE SU' >&"$fd"
  until grep -q 'PLOT/CAD FILE J.DXF OPENED' "$d/$name.out" "$d/$name.screen" 2>/dev/null; do
    kill -0 "$engine" 2>/dev/null || break
    sleep 0.01
  done
}

# 1. A user removed a stuck run's work file by hand, and a second run took a
# new one: a signal to the first leaves the second's, which still keeps a
# third run out.
for signal in TERM INT HUP; do
  cases=$((cases + 1))
  d="$tmp/lock-$signal"
  engine_folder "$d"
  start_engine "$d" first 7
  first=$engine
  wait_for_file "$d/work/KURVO.WRK" "$first" || fail "$signal: the first run holds no work file"
  rm -f "$d/work/KURVO.WRK"
  start_engine "$d" second 8
  second=$engine
  wait_for_file "$d/work/KURVO.WRK" "$second" || fail "$signal: the second run holds no work file"
  kill -"$signal" "$first"
  wait "$first" 2>/dev/null
  exec 7>&-
  [ -e "$d/work/KURVO.WRK" ] || fail "$signal to the first run removed the second run's work file"
  (cd "$d" && "$bin/kurvo" -Ij.job -Othird.out -Xthird.end >"$d/third.screen" 2>&1)
  code=$?
  [ "$code" = 255 ] || fail "$signal: a third run went on beside the second (exit $code)"
  exec 8>&-
  wait "$second" 2>/dev/null
done

# 2. Engines killed at once leave their files; the next run removes them.
cases=$((cases + 1))
d="$tmp/engine-KILL"
engine_folder "$d"
for k in 1 2 3; do
  start_engine "$d" "run$k" 7
  kill -KILL "$engine"
  wait "$engine" 2>/dev/null
  exec 7>&-
done
[ -n "$(leftovers "$d")" ] || fail "the killed engines left nothing: the test shows nothing"
(cd "$d" && "$bin/kurvo" -Ij.job -Orun1.out -Xj.end >"$d/later.screen" 2>&1) || fail "the later run failed: $(cat "$d/j.end")"
left=$(leftovers "$d")
[ -z "$left" ] || fail "after killed engines and a later run: $left"

# 3. sheetcut ended by a signal while it sorts leaves no work file, and keeps
# its input to be run again. It ends as the signal asks: a run that had
# ended before the signal came would show nothing. The signal comes once the
# first of the sort's work files holds something: the sort has made all
# four then and begun to write them (a file seen just as it is made could
# be signalled before the run has noted it as its own).
for signal in TERM INT HUP; do
  cases=$((cases + 1))
  d="$tmp/sheetcut-$signal"
  sheetcut_folder "$d" 60000
  (cd "$d" && exec "$bin/sheetcut" 000123 CALCDG000123 >"$d/screen.txt" 2>&1) &
  sheetcut=$!
  if ! wait_for_file "$d/work/SORT1.123" "$sheetcut" -s; then
    fail "sheetcut ($signal): the sort did not start"
    continue
  fi
  kill -"$signal" "$sheetcut"
  wait "$sheetcut" 2>/dev/null
  code=$?
  [ "$code" = $((128 + $(kill -l "$signal"))) ] ||
    fail "sheetcut ($signal) ended with $code, not by the signal: it was no longer sorting"
  left=$(leftovers "$d")
  [ -z "$left" ] || fail "sheetcut ended by $signal left $left"
  [ -e "$d/work/CALCDG.123" ] || fail "sheetcut ended by $signal removed its input"
done

# 4. sheetcut killed at once while it writes its set (its first sheet a pipe
# that a reader holds without reading) leaves its work files; the next run
# removes them. The reader says when sheetcut has opened the pipe.
cases=$((cases + 1))
d="$tmp/sheetcut-KILL"
sheetcut_folder "$d" 60000
mkfifo "$d/plots/PS000123.011"
{
  : >"$d/writing"
  exec sleep infinity
} <"$d/plots/PS000123.011" &
holder=$!
(cd "$d" && exec "$bin/sheetcut" 000123 CALCDG000123 >"$d/screen.txt" 2>&1) &
sheetcut=$!
wait_for_file "$d/writing" "$sheetcut" || fail "the killed sheetcut never wrote its set"
kill -KILL "$sheetcut"
wait "$sheetcut" 2>/dev/null
kill "$holder"
wait "$holder" 2>/dev/null
rm "$d/plots/PS000123.011"
[ -n "$(leftovers "$d")" ] || fail "the killed sheetcut left nothing: the test shows nothing"
(cd "$d" && "$bin/sheetcut" 000123 CALCDG000123 >"$d/later.txt" 2>&1) || fail "the later sheetcut failed"
left=$(leftovers "$d")
[ -z "$left" ] || fail "after a killed sheetcut and a later run: $left"

[ "$failures" = 0 ] || { echo "$failures failures in $cases cases" >&2; exit 1; }
echo "$cases cases passed"
