#!/usr/bin/env bash
# One phase of a make target, announced: says what starts, runs the command,
# then says how long it took and whether it failed. With --total, says how
# long the whole target took since START (seconds since the epoch).
#
#   phase.sh LABEL COMMAND [ARGUMENT...]
#   phase.sh --total LABEL START STATUS
set -uo pipefail

took() {
  local seconds=$(($(date +%s) - $1))
  if [ "$seconds" -ge 60 ]; then
    printf '%d min %02d s' $((seconds / 60)) $((seconds % 60))
  else
    printf '%d s' "$seconds"
  fi
}

if [ "${1:-}" = "--total" ]; then
  label="$2" start="$3" status="$4"
  if [ "$status" -eq 0 ]; then
    echo "== $label: done in $(took "$start")"
  else
    echo "== $label: FAILED after $(took "$start")"
  fi
  exit "$status"
fi

label="$1"
shift
start=$(date +%s)
echo "== $label ..."
"$@"
status=$?
if [ "$status" -eq 0 ]; then
  echo "== $label: done in $(took "$start")"
else
  echo "== $label: FAILED (exit $status) after $(took "$start")"
fi
exit "$status"
