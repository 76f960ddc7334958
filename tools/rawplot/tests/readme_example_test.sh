#!/usr/bin/env bash
# The README's job for sheetcut, as a reader copies it: the command that
# builds rawplot, run as it stands on this test's build tree (the release
# tree it names is the reader's); the script into job.txt, its commands run
# as they stand in a folder with a path table, with this build's rawplot,
# sheetcut and pdtool. The job makes its set.
#
#   readme_example_test.sh README RAWPLOT SHEETCUT PDTOOL BUILD_TREE
set -euo pipefail
readme="$1"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kurvo-rawplot-readme-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The section's indented blocks, each into a file of its own: block1, block2, ...
awk -v dir="$tmp" '/^## Example: a job for sheetcut$/ { section = 1; next }
     section && /^## / { exit }
     section && /^    / { if (!inblock) { n++; inblock = 1 } print substr($0, 5) > (dir "/block" n); next }
     section && !/^$/ { inblock = 0 }' "$readme"
[ -s "$tmp/block1" ] && [ -s "$tmp/block2" ] && [ -s "$tmp/block3" ] ||
  fail "the README shows no build command, no job and no commands for sheetcut"

# The build command: cmake on the reader's release tree, which here is this
# test's own tree.
mkdir -p "$tmp/stub"
cat >"$tmp/stub/cmake" <<STUB
#!/usr/bin/env bash
[ "\$1" = --build ] && [ "\$2" = build/release ] || { echo "not the release tree: cmake \$*" >&2; exit 1; }
shift 2
exec $(printf '%q' "$(command -v cmake)") --build $(printf '%q' "$5") "\$@"
STUB
chmod +x "$tmp/stub/cmake"
(PATH="$tmp/stub:$PATH" bash -e "$tmp/block1") >"$tmp/built.txt" 2>&1 ||
  fail "the README's build command failed: $(cat "$tmp/built.txt")"

mkdir -p "$tmp/bin" "$tmp/job/work" "$tmp/job/plot"
ln -s "$(realpath "$2")" "$tmp/bin/rawplot"
ln -s "$(realpath "$3")" "$tmp/bin/sheetcut"
ln -s "$(realpath "$4")" "$tmp/bin/pdtool"
printf '%s\n' "$tmp/job/work/" "$tmp/job/plot/" "$tmp/job/" >"$tmp/job/PLPTHNAM.INI"
cp "$tmp/block2" "$tmp/job/job.txt"
(cd "$tmp/job" && PATH="$tmp/bin:$PATH" bash -e "$tmp/block3") >"$tmp/said.txt" 2>&1 ||
  fail "the README's commands failed: $(cat "$tmp/said.txt")"
for f in PS000123.HDR PS000123.IDX PS000123.011 PS000123.021; do
  [ -s "$tmp/job/plot/$f" ] || fail "no $f in the plot folder: $(ls "$tmp/job/plot") $(cat "$tmp/job/work/OZSTDOUT.123")"
done
[ "$(ls "$tmp/job/work")" = "OZSTDOUT.123" ] || fail "work files left after a run that wrote its set: $(ls "$tmp/job/work")"
(cd "$tmp/job" && "$tmp/bin/pdtool" dump PLOTPS000123) | grep -q "ROAD 1 JUNCTION" || fail "pdtool does not show the set's title"
echo "the README's job for sheetcut makes its set"
