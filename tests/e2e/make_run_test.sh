#!/usr/bin/env bash
# `make run` as a new user sees it, on this build and in a scratch run
# folder: the engine on both example jobs, the plot driver's picture and the
# PDF of the sheet. Its output ends with where the results are, and the PDF
# shows the page as the PostScript lays it out, not turned.
#
#   make_run_test.sh SOURCE_DIR BIN_DIR PDTOOL ARTIFACTS_DIR
set -euo pipefail
src="$1" bin="$2" pdtool="$3" artifacts="$4"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kurvo-make-run-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

run="$tmp/run"
KURVO_RUN_DIR="$run" KURVO_BIN_DIR="$bin" KURVO_PDTOOL="$pdtool" "$src/tools/run-demo.sh" >"$tmp/output.txt" 2>&1 ||
  fail "make run failed: $(cat "$tmp/output.txt")"
echo "--- make run says:"
cat "$tmp/output.txt"

# Only what a user wants to read: what ran, then where the results are.
[ "$(wc -l <"$tmp/output.txt")" -le 16 ] || fail "make run says too much"
! grep -q "QStandardPaths\|warning" "$tmp/output.txt" || fail "make run shows a warning"
tail -n 8 "$tmp/output.txt" | grep -q "^  listings: .*$run/work/demo.out" || fail "no listings at the end"
tail -n 8 "$tmp/output.txt" | grep -q "^  status files: .*$run/work/demo.end" || fail "no status files at the end"
tail -n 8 "$tmp/output.txt" | grep -q "^  DXF drawing: *$run/data/DEMO.DXF$" || fail "no DXF drawing at the end"
tail -n 1 "$tmp/output.txt" | grep -q "^  drawing (PDF): *$run/DEMO.pdf$" || fail "the PDF is not named last"
grep -q "RUN" "$run/work/demo.screen" || fail "the engine's screen output is not kept"
# The README's picture is what make run draws.
cmp -s "$run/DEMO.png" "$src/docs/swept-path.png" ||
  fail "docs/swept-path.png is not the picture make run draws ($run/DEMO.png): copy it there"
# Every file make run leaves in run/ is one the output names, or one of the
# settings the README names (KURVO.INI and the path table).
unnamed=$(cd "$run" && find . -mindepth 1 \( -type f -o -type d -empty \) | sed 's|^\./||' |
          while read -r f; do
            case "$f" in KURVO.INI | PLPTHNAM.INI) continue ;; esac
            grep -qF "$run/$f" "$tmp/output.txt" || echo "$f"
          done)
[ -z "$unnamed" ] || fail "make run left files in run/ that nothing names: $unnamed"

# The README's job by hand, its shell blocks copied from the file as it
# stands, run one after the other from a checkout whose run/ make run has
# just made: the scratch folder, with this build's programs as build/bin.
# Without a display the plot driver's preview says so and ends at once; the
# display tests show the preview itself (ReadmeOnScreen).
checkout="$tmp"
mkdir -p "$checkout/build"
ln -s "$bin" "$checkout/build/bin"
"$src/tests/e2e/readme_blocks.sh" "$src/README.md" "A first job by hand" >"$tmp/by-hand.sh"
[ -s "$tmp/by-hand.sh" ] || fail "the README shows the job by hand in no shell block"
(cd "$checkout" && QT_QPA_PLATFORM=offscreen timeout 600 bash "$tmp/by-hand.sh" </dev/null) >"$tmp/by-hand.txt" 2>&1 ||
  fail "the README's job by hand failed: $(cat "$tmp/by-hand.txt")"
[ "$(grep -c "^exit code 0$" "$tmp/by-hand.txt")" -eq 2 ] ||
  fail "the README's jobs did not both run cleanly: $(cat "$tmp/by-hand.txt")"
grep -q "MAXIMUM STEERING ANGLES" "$run/work/turn.out" || fail "the README's job gives no results table"
[ -s "$run/data/TURN.DXF" ] || fail "the README's job wrote no TURN.DXF"
[ -s "$run/plot/KPTURN.HDR" ] || fail "the README's job as a set wrote no KPTURN in run/plot/"
[ -f "$run/PREV.CFG" ] || fail "the README's preview has no device file in run/"
for device in DXF HPC HPM PSC PSM DOGS; do
  [ -f "$run/$device.CFG" ] || fail "the README's plot driver in run/ has no device file for TRANSFER TO $device"
done
grep -q "PLOT/FILE name" "$tmp/by-hand.txt" || fail "HELP as the README shows it lists no commands"

# The listing page, docs/listing.md: its job run as the page shows it, in
# the same run/ from a checkout with examples/, and every line it quotes in
# its text blocks found in the listing as the engine wrote it (trailing
# blanks aside), so that the numbers the page reads are the engine's.
ln -s "$src/examples" "$checkout/examples"
"$src/tests/e2e/readme_blocks.sh" "$src/docs/listing.md" "The listing of the demonstration job" >"$tmp/listing.sh"
[ -s "$tmp/listing.sh" ] || fail "docs/listing.md shows its job in no shell block"
(cd "$checkout" && timeout 600 bash "$tmp/listing.sh" </dev/null) >"$tmp/listing.txt" 2>&1 ||
  fail "docs/listing.md's commands failed: $(cat "$tmp/listing.txt")"
grep -q "^exit code 0$" "$tmp/listing.txt" && [ "$(grep -c "^[0-9]*:MAXIMUM STEERING ANGLES" "$tmp/listing.txt")" -eq 2 ] ||
  fail "docs/listing.md's job did not end as the page says: $(cat "$tmp/listing.txt")"
sed 's/ *$//' "$run/work/demo.out" >"$tmp/demo-listing.txt"
awk '/^```text$/ { block = 1; next } block && /^```$/ { block = 0; next } block { print }' "$src/docs/listing.md" |
  sed 's/ *$//' | grep -v '^$' >"$tmp/quoted.txt"
[ "$(wc -l <"$tmp/quoted.txt")" -ge 10 ] || fail "docs/listing.md quotes too little of the listing"
unquoted=$(while IFS= read -r line; do grep -qxF -- "$line" "$tmp/demo-listing.txt" || echo "$line"; done <"$tmp/quoted.txt")
[ -z "$unquoted" ] || fail "docs/listing.md quotes lines that the listing does not hold: $unquoted"
# Listing lines quoted in the text as well (a code span holding a decimal
# number that the job itself does not hold), blanks as the listing has them.
grep -o '`[^`]*`' "$src/docs/listing.md" | grep '[0-9]\.[0-9]' | tr -d '`' | sort -u >"$tmp/inline.txt"
[ -s "$tmp/inline.txt" ] || fail "docs/listing.md quotes no number in its text"
unquoted=$(while IFS= read -r span; do
  grep -qF -- "$span" "$src/examples/demo.job" || grep -qF -- "$span" "$tmp/demo-listing.txt" || echo "$span"
done <"$tmp/inline.txt")
[ -z "$unquoted" ] || fail "docs/listing.md quotes in its text what the listing does not hold: $unquoted"

# The command-line modes of Kurvomnu's section in docs/command-lines.md,
# copied from the page as they stand and run in the same run/: on a copy of
# this build's programs (Kurvomnu writes its settings into its own folder),
# with a home and a runtime folder of the test's own. The settings report
# goes into run/, as the page says.
rm "$checkout/build/bin"
cp -r "$bin" "$checkout/build/bin"
"$src/tests/e2e/readme_blocks.sh" "$src/docs/command-lines.md" "Kurvomnu, the desktop front end" >"$tmp/kurvomnu.sh"
[ -s "$tmp/kurvomnu.sh" ] || fail "docs/command-lines.md shows Kurvomnu's command line in no shell block"
mkdir -p "$tmp/home" "$tmp/runtime" && chmod 700 "$tmp/runtime"
(cd "$checkout" && HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" KURVO_APPS_DIR="$tmp/apps" \
   timeout 600 bash "$tmp/kurvomnu.sh" </dev/null) >"$tmp/kurvomnu.txt" 2>&1 ||
  fail "the README's Kurvomnu commands failed: $(cat "$tmp/kurvomnu.txt")"
[ "$(grep -c "^exit code 0$" "$tmp/kurvomnu.txt")" -eq 2 ] && [ "$(grep -c "^exit code 1$" "$tmp/kurvomnu.txt")" -eq 1 ] ||
  fail "the README's Kurvomnu commands did not end as it says: $(cat "$tmp/kurvomnu.txt")"
grep -qF 'Kurvomnu: "-x" is not understood' "$tmp/kurvomnu.txt" && grep -q "^usage: Kurvomnu " "$tmp/kurvomnu.txt" ||
  fail "Kurvomnu -x does not say what it did not understand: $(cat "$tmp/kurvomnu.txt")"
grep -q "MAXIMUM STEERING ANGLES" "$run/work/turn-kurvomnu.out" || fail "Kurvomnu -I turn.job gave no results table"
grep -q "^Kurvo exe folder: " "$run/kurvo-settings.txt" || fail "Kurvomnu -s wrote no settings report into run/"

mkdir -p "$artifacts"
cp "$run/DEMO.pdf" "$run/DEMO.png" "$artifacts/"
pdfinfo "$run/DEMO.pdf" >"$tmp/pdfinfo.txt"
grep -q "^Page rot: *0$" "$tmp/pdfinfo.txt" || fail "the PDF page is turned: $(cat "$tmp/pdfinfo.txt")"
grep -q "^Page size: *595 x 842 pts" "$tmp/pdfinfo.txt" || fail "not the upright A4 page: $(cat "$tmp/pdfinfo.txt")"
echo "make run wrote its results into $run"
