#!/usr/bin/env bash
# The engine's outputs named as one of the caller's standard streams
# (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N): the listing (-O),
# the status file (-X) and a DXF drawing whose name is a link to the stream.
# Whatever the stream is, a file the caller opened with > or >>, or a pipe,
# it ends holding what it held and the output after it: the file is the
# caller's, never removed or replaced. One output a run of the script (O, X
# or DXF), so that each run stays short on a busy machine.
#
#   standard_streams_test.sh BIN_DIR OUTPUT
set -uo pipefail
bin="$1" output="$2"
case "$output" in
  O | X | DXF) ;;
  *) echo "usage: standard_streams_test.sh BIN_DIR O|X|DXF" >&2; exit 2 ;;
esac

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kurvo-streams-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
# shellcheck source=program_folders.sh
source "$(dirname "$0")/program_folders.sh"
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# What each output ends with, so that the whole of it is known to be there.
declare -A last_words=(
  [O]='***  PROGRAM  ZELVO: END OF RUN  ***'
  [X]='KURVO: END OF RUN'
  [DXF]='EOF'
)

row=0
# Other spellings of the same streams are decided by what they open, not by
# how they are spelled; "link" is a relative link of the caller's own to
# /proc/self/fd/1. Only descriptors 0, 1 and 2 are the caller's streams: a
# higher number names nothing.
for name in /dev/stdout /dev/stderr /dev/./fd/1 /dev//fd/1 /proc/self/./fd/1 \
  /proc/thread-self/fd/1 /dev/../proc/self/fd/1 link; do
  case "$name" in
    /dev/stdout | link | */1) fd=1 ;;
    /dev/stderr) fd=2 ;;
    *) fd=3 ;;
  esac
  for how in '>' '>>' '|'; do
    row=$((row + 1))
    d="$tmp/$row"
    mkdir -p "$d"
    engine_folder "$d"
    args=(-Ij.job -Oj.out -Xj.end)
    if [ "$name" = link ]; then
      ups=$(printf '%s' "$d" | tr -cd / | wc -c)
      ln -s "$(printf '../%.0s' $(seq "$ups"))proc/self/fd/1" "$d/link"
    fi
    case "$output" in
      O) args[1]="-O$name" ;;
      X) args[2]="-X$name" ;;
      DXF) ln -s "$name" "$d/J.DXF" ;;
    esac
    printf 'held before\n' >"$d/caller.txt"
    inode=$(stat -c %i "$d/caller.txt")
    # The stream's own writes go there as well; the other streams to files of their own.
    others=""
    for other in 1 2; do [ "$other" = "$fd" ] || others+=" $other>$d/fd$other.txt"; done
    case "$how" in
      '>') eval "(cd '$d' && '$bin/kurvo' \"\${args[@]}\" $fd>'$d/caller.txt' $others)" ;;
      '>>') eval "(cd '$d' && '$bin/kurvo' \"\${args[@]}\" $fd>>'$d/caller.txt' $others)" ;;
      '|')
        if [ "$fd" = 1 ]; then
          eval "(cd '$d' && '$bin/kurvo' \"\${args[@]}\" 2>'$d/fd2.txt' | cat >>'$d/caller.txt')"
        else
          eval "(cd '$d' && '$bin/kurvo' \"\${args[@]}\" $fd>&1 $others | cat >>'$d/caller.txt')"
        fi
        ;;
    esac
    code=$?
    what="-$output as $name, stream $how"
    [ "$code" = 0 ] || fail "$what: exit $code, status: $(cat "$d/j.end" 2>/dev/null)"
    [ -f "$d/caller.txt" ] || { fail "$what: the caller's file is gone"; continue; }
    [ "$(stat -c %i "$d/caller.txt")" = "$inode" ] || fail "$what: the caller's file was replaced"
    if [ "$how" = '>' ]; then
      grep -q 'held before' "$d/caller.txt" && fail "$what: the shell emptied the file, yet it holds the old line"
    else
      [ "$(head -n 1 "$d/caller.txt")" = 'held before' ] || fail "$what: what the file held is lost"
    fi
    grep -qF "${last_words[$output]}" "$d/caller.txt" || fail "$what: the output is not in the caller's file"
    [ "$output" = DXF ] && [ ! -L "$d/J.DXF" ] && fail "$what: the link J.DXF was replaced"
  done
done

# A stream the caller did not give is refused with its reason, and nothing is written in its place.
if [ "$output" = O ]; then
  row=$((row + 1))
  d="$tmp/closed"
  mkdir -p "$d"
  engine_folder "$d"
  (cd "$d" && "$bin/kurvo" -Ij.job -O/dev/fd/97 -Xj.end >"$d/screen.txt" 2>&1)
  code=$?
  [ "$code" = 255 ] || fail "a stream not given: exit $code"
  grep -q 'KPINIT: UNABLE TO OPEN OUTPUT FILE /dev/fd/97: Bad file descriptor' "$d/j.end" ||
    fail "a stream not given: $(cat "$d/j.end")"
fi

[ "$failures" = 0 ] || { echo "$failures of $row cases failed" >&2; exit 1; }
echo "$row cases passed"
