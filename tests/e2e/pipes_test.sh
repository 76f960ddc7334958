#!/usr/bin/env bash
# Pipes (FIFOs) named as the outputs of the engine and sheetcut. A reader
# that comes a moment after the program is waited for, and the screen says
# which pipe waits; a pipe with a reader takes the whole output, also as a
# file of a plot-file set.
#
#   pipes_test.sh BIN_DIR RAWPLOT
set -uo pipefail
bin="$1" rawplot="$2"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kurvo-pipes-XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# shellcheck source=program_folders.sh
source "$(dirname "$0")/program_folders.sh"

# Runs "$@" in folder $d (the limit only guards a hang); its screen into screen.txt.
run_in() {
  (cd "$d" && exec timeout -s KILL 600 "$@") >"$d/screen.txt" 2>&1
}

# The engine's outputs as pipes: each row the output made a pipe, the
# engine's arguments, the output's name in the plot job and what the reader
# must get.
rows=(
  "j.out|-Ij.job -Oj.out -Xj.end|J.DXF|***  PROGRAM  ZELVO: END OF RUN  ***"
  "j.end|-Ij.job -Oj.out -Xj.end|J.DXF|KURVO: END OF RUN"
  "J.DXF|-Ij.job -Oj.out -Xj.end|J.DXF|EOF"
  "plots/KPJOB.011|-Ij.job -Oj.out -Xj.end|JOB|   3  22   1"
)
n=0
for row in "${rows[@]}"; do
  IFS='|' read -r pipe args output expected <<<"$row"
  n=$((n + 1))
  d="$tmp/engine$n"
  engine_folder "$d" "$output"
  mkfifo "$d/$pipe"
  # The reader comes the moment the engine says that it waits for one (it
  # waits five seconds): the test reads the engine's screen as it comes, with
  # no pause of its own, and starts the reader on that line.
  mkfifo "$d/screen.pipe"
  # shellcheck disable=SC2086
  (cd "$d" && exec timeout -s KILL 600 "$bin/kurvo" $args) >"$d/screen.pipe" 2>&1 &
  engine=$!
  exec 4<"$d/screen.pipe"
  : >"$d/screen.txt"
  # (The engine ends that line only once the wait is over: read by character.)
  reader= line=
  while IFS= read -r -N 1 c <&4; do
    printf '%s' "$c" >>"$d/screen.txt"
    if [ "$c" = $'\n' ]; then line=; else line+=$c; fi
    if [ "$line" = Waiting ]; then
      timeout 600 cat "$d/$pipe" >"$d/got" &
      reader=$!
      break
    fi
  done
  cat <&4 >>"$d/screen.txt"
  exec 4<&-
  wait "$engine"
  code=$?
  [ -z "$reader" ] || wait "$reader"
  what="engine, $pipe a pipe read late"
  [ "$code" = 0 ] || fail "$what: exit $code: $(cat "$d/screen.txt") $(cat "$d/j.end" 2>/dev/null)"
  grep -qF "$expected" "$d/got" || fail "$what: the reader did not get the whole output"
  grep -qE "^Waiting 5 seconds for a program to read the pipe ($d/)?$pipe\$" "$d/screen.txt" ||
    fail "$what: the screen does not say which pipe waits: $(cat "$d/screen.txt")"
  [ -p "$d/$pipe" ] || fail "$what: the pipe was replaced"
done

# sheetcut: a file of the set as a pipe read from the start.
n=$((n + 1))
d="$tmp/sheetcut"
pipe=plots/PS000123.011
sheetcut_folder "$d"
mkfifo "$d/$pipe"
timeout 600 cat "$d/$pipe" >"$d/got" &
reader=$!
run_in "$bin/sheetcut" 000123 CALCDG000123
code=$?
wait "$reader"
what="sheetcut, $pipe a pipe"
[ "$code" = 0 ] || fail "$what: exit $code: $(cat "$d/screen.txt") $(cat "$d/work/LOGFIL.123" 2>/dev/null)"
grep -q '^   3  22   1$' "$d/got" || fail "$what: the reader did not get the whole sheet"
[ -p "$d/$pipe" ] || fail "$what: the pipe was replaced"

[ "$failures" = 0 ] || { echo "$failures of $n cases failed" >&2; exit 1; }
echo "$n cases passed"
