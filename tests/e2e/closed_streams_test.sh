#!/usr/bin/env bash
# The console programs started with one of the standard streams 0, 1 or 2
# closed (as `>&-`, cron or a service may start them): each runs as it runs
# with the stream open, writes its outputs whole, and no file of its own
# takes the stream's number. The closed stream stands for nothing: an
# output named /dev/stdout or /dev/stderr while that stream is closed is
# written into nothing, and the run still ends well.
#
#   closed_streams_test.sh BIN_DIR RAWPLOT
set -uo pipefail
bin="$1" rawplot="$2"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kurvo-closed-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
rows=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# shellcheck source=program_folders.sh
source "$(dirname "$0")/program_folders.sh"
cp -al "$bin" "$tmp/install"

# Runs "$@" in $d with the stream $fd closed and the other two into
# files of their own (ctest's limit guards a hang); the exit code.
run_closed() {
  local others="" o
  for o in 0 1 2; do
    [ "$o" = "$fd" ] && continue
    case $o in
      0) others+=" 0</dev/null" ;;
      *) others+=" $o>'$d/screen$o.txt'" ;;
    esac
  done
  eval "(cd '$d' && exec \"\$@\" $others $fd>&-)"
}

# Each row: a program, and what its run must leave whole.
for fd in 0 1 2; do
  for row in kurvo kurvo-stream sheetcut settings; do
    rows=$((rows + 1))
    d="$tmp/$row-$fd"
    mkdir -p "$d"
    what="$row with $fd closed"
    case $row in
      kurvo)
        engine_folder "$d"
        run_closed "$bin/kurvo" -Ij.job -Oj.out -Xj.end
        code=$?
        grep -qF '***  PROGRAM  ZELVO: END OF RUN  ***' "$d/j.out" || fail "$what: the listing is not whole"
        grep -qF 'EOF' "$d/J.DXF" || fail "$what: the drawing is not whole"
        grep -qF 'KURVO: END OF RUN' "$d/j.end" || fail "$what: the status file is not whole" ;;
      kurvo-stream)
        # The closed stream named as the output that goes there.
        engine_folder "$d"
        case $fd in
          0) run_closed "$bin/kurvo" -I/dev/stdin -Oj.out -Xj.end ;;  # an empty job
          1) run_closed "$bin/kurvo" -Ij.job -O/dev/stdout -Xj.end ;;
          2) run_closed "$bin/kurvo" -Ij.job -Oj.out -X/dev/stderr ;;
        esac
        code=$?
        [ "$fd" = 2 ] || grep -qF 'KURVO: END OF RUN' "$d/j.end" || fail "$what: the status file says $(cat "$d/j.end")"
        [ "$fd" = 0 ] || grep -qF 'EOF' "$d/J.DXF" || fail "$what: the drawing is not whole" ;;
      sheetcut)
        sheetcut_folder "$d"
        run_closed "$bin/sheetcut" 000123 CALCDG000123
        code=$?
        for f in HDR IDX 011 021; do [ -s "$d/plots/PS000123.$f" ] || fail "$what: the set has no $f file"; done ;;
      settings)
        mkdir -p "$d/home"
        (export HOME="$d/home" QT_QPA_PLATFORM=offscreen KURVO_NONINTERACTIVE=1 XDG_RUNTIME_DIR="$d/home"
         run_closed "$tmp/install/Kurvomnu" "-s$d/report.txt")
        code=$?
        grep -q "^Kurvo exe folder: " "$d/report.txt" 2>/dev/null || fail "$what: the settings report is not whole" ;;
    esac
    [ "$code" = 0 ] || fail "$what: exit $code: $(cat "$d"/screen?.txt 2>/dev/null | tail -n 3)"
  done
done

[ "$failures" = 0 ] || { echo "$failures failures in $rows rows" >&2; exit 1; }
echo "$rows rows passed"
