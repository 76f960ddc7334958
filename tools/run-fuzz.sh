#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a set time, in parallel, seeded
# with fuzz/seeds/<target>/ and the fixtures named in fuzz/<target>.seeds
# (one path or glob a line, relative to the checkout). Inputs kept in
# fuzz/regressions/<target>/ are replayed first. Exits non-zero when a target
# finds a crash, a hang, a leak or a sanitizer report; the input
# is left in build/fuzz/artifacts/. A fuzz/<target>.dict gives the target's
# dictionary of words for its mutations.
set -uo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build/fuzz}"
seconds="${2:-60}"
work="$build/work"
mkdir -p "$work" "$build/artifacts"

# The targets make and remove a folder for every input: in the user's
# TMPDIR when one is set, else on a memory file system when there is one,
# where removing files costs no disk discards.
scratch="$(mktemp -d "${TMPDIR:-$([ -w /dev/shm ] && echo /dev/shm || echo /tmp)}/kurvo-fuzz-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"

pids=()
# At most one target a core at a time. libFuzzer times every input by the
# clock, and on a machine that other work keeps busy a sound input can take
# many times its usual time: an input counts as a hang only after a minute
# (hang_seconds), a limit that only guards a hang.
hang_seconds=60
slots="$(nproc 2>/dev/null || echo 2)"
names=()
for target in "$build"/fuzz/*_fuzz; do
  while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do wait -n; done
  [ -x "$target" ] || continue
  name="$(basename "$target" _fuzz)"
  corpus="$work/$name"
  mkdir -p "$corpus"
  [ -d "$top/fuzz/seeds/$name" ] && cp -n "$top/fuzz/seeds/$name"/* "$corpus"/ 2>/dev/null
  if [ -f "$top/fuzz/$name.seeds" ]; then
    while IFS= read -r pattern; do
      [ -z "$pattern" ] || [ "${pattern#\#}" != "$pattern" ] && continue
      for f in $top/$pattern; do [ -f "$f" ] && cp -n "$f" "$corpus/seed-$(basename "$f")" 2>/dev/null; done
    done < "$top/fuzz/$name.seeds"
  fi
  (
    cd "$work" || exit 1
    if [ -d "$top/fuzz/regressions/$name" ] && [ -n "$(ls -A "$top/fuzz/regressions/$name")" ]; then
      "$target" -timeout="$hang_seconds" "$top/fuzz/regressions/$name"/* >"$work/$name.regress.log" 2>&1 ||
        { echo "fuzz $name: a kept regression input fails"; tail -30 "$work/$name.regress.log"; exit 1; }
    fi
    dict=()
    [ -f "$top/fuzz/$name.dict" ] && dict=("-dict=$top/fuzz/$name.dict")
    "$target" -max_total_time="$seconds" -timeout="$hang_seconds" -rss_limit_mb=2048 -print_final_stats=0 "${dict[@]}" \
      -artifact_prefix="$build/artifacts/$name-" "$corpus" >"$work/$name.log" 2>&1 ||
      { echo "fuzz $name: FAILED"; tail -40 "$work/$name.log"; exit 1; }
    echo "fuzz $name: $(grep -o 'Done [0-9]* runs' "$work/$name.log" | tail -1), clean for ${seconds}s"
  ) &
  pids+=($!)
  names+=("$name")
done

status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[ ${#names[@]} -gt 0 ] || { echo "no fuzz targets built in $build"; exit 1; }
exit $status
