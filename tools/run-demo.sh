#!/usr/bin/env bash
# `make run`: runs the engine on the example jobs in a run folder of its own
# (run/, not kept by git), with a KURVO.INI and a path table that point into
# it, takes the plot-file set through the plot driver to a picture and a PDF,
# then says where the listings, the status files and the drawings are. The
# engine's screen output goes into a file beside each listing.
#
# KURVO_RUN_DIR, KURVO_BIN_DIR and KURVO_PDTOOL name another run folder,
# installation folder and pdtool (the tests run it on their own build).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
run="${KURVO_RUN_DIR:-$top/run}"
bin="${KURVO_BIN_DIR:-$top/build/bin}"
pdtool="${KURVO_PDTOOL:-$top/build/release/tools/pdtool/pdtool}"
mkdir -p "$run/work" "$run/plot" "$run/data"

# Names on the engine's command line and in KURVO.INI's file values carry blanks as "?".
q() { printf '%s' "$1" | sed 's/ /?/g'; }

cat > "$run/KURVO.INI" <<INI
* Settings of the engine for the demonstration run (written by make run).
q
f
$run/data/
n
$run/work/kpout.out
n
$run/work/
$(q "$bin/VEHICLES.STD")
$(q "$bin/kurvo-help.txt")
$run/data/
$run/data/
$run/data/
Default X Dimension of plotter = 840  Default Y dimension = 594
Default plot Scale = 250
RED BLACK
INI

cat > "$run/PLPTHNAM.INI" <<PATHS
$run/work/
$run/plot/

PATHS

failed=0
listings=() statuses=() screens=()

# Runs one job; its listing, status file and screen output are named after it in run/work/.
run_job() {
  local job="$1" name="$2"
  local listing="$run/work/$name.out" status="$run/work/$name.end" screen="$run/work/$name.screen"
  rm -f "$listing" "$status"
  set +e
  (cd "$run" && "$bin/kurvo" "-I$(q "$top/examples/$job")" "-O$(q "$listing")" "-X$(q "$status")") >"$screen" 2>&1
  local code=$?
  set -e
  case "$code" in
    0) echo "kurvo ran examples/$job cleanly." ;;
    255) echo "kurvo abandoned examples/$job:"; tail -5 "$screen" | sed 's/^/    /'; failed=1 ;;
    *) echo "kurvo ran examples/$job and rejected $code commands (see its listing)." ;;
  esac
  listings+=("$listing") statuses+=("$status") screens+=("$screen")
}

# The plot driver's own files for drawing the set (its PostScript device
# file, the PostScript it writes, its runtime folder and its screen output)
# lie in a scratch folder that goes at the end: run/ keeps only what the
# summary below names.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kurvo-run-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp "$run/PLPTHNAM.INI" "$scratch/"
cat > "$scratch/PSC.CFG" <<CFG
$scratch/
POSTSCRIPT
%!
PSCRI
0
CFG

# Drawing 1 of the set, all its areas, drawn by the plot driver as the
# preview shows it (a PNG) and transferred to PostScript, which ghostscript
# turns into a PDF.
plot_set() {
  rm -f "$run/DEMO.png" "$run/DEMO.pdf"
  # Qt keeps its runtime files where the desktop session says; a session
  # started without one gets a private folder.
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$scratch/runtime"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
  fi
  local screen="$scratch/plot.screen"
  set +e
  "$pdtool" -C "$scratch" render PLOTKPDEMO "1 0" 1600 1130 "$run/DEMO.png" >"$screen" 2>&1 &&
    "$pdtool" -C "$scratch" transfer PSC PLOTKPDEMO "1 0" "$scratch/DEMO.PS" >>"$screen" 2>&1 &&
    to_pdf "$scratch/DEMO.PS" "$run/DEMO.pdf" >>"$screen" 2>&1
  local code=$?
  set -e
  if [ "$code" -eq 0 ]; then
    echo "The plot driver drew drawing 1 of the plot-file set KPDEMO."
  else
    echo "The plot driver could not draw the plot-file set KPDEMO:"
    tail -5 "$screen" | sed 's/^/    /'
    failed=1
  fi
}

# The PDF of the PostScript page as the writer lays it out. Ghostscript
# would otherwise turn the page to follow the title strip's text, which runs
# up the sheet's edge, and the drawing would open on its side.
to_pdf() {
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -dAutoRotatePages=/None -sOutputFile="$2" "$1"
}

rm -f "$run/data/DEMO.DXF" "$run/plot/KPDEMO".*
# What an earlier make run drew with inside the run folder.
rm -rf "$run/DEMO.PS" "$run/PSC.CFG" "$run/work/plot.screen" "$run/runtime"
run_job demo.job demo
run_job demo-plot.job demo-plot
plot_set

echo
echo "Where the results are:"
echo "  listings:        ${listings[*]}"
echo "  status files:    ${statuses[*]}"
echo "  engine screens:  ${screens[*]}"
[ -f "$run/data/DEMO.DXF" ] && echo "  DXF drawing:     $run/data/DEMO.DXF"
sets=("$run/plot/KPDEMO".*)
[ -e "${sets[0]}" ] && echo "  plot-file set:   ${sets[*]}"
[ -f "$run/DEMO.png" ] && echo "  preview (PNG):   $run/DEMO.png"
[ -f "$run/DEMO.pdf" ] && echo "  drawing (PDF):   $run/DEMO.pdf"
if [ "$failed" -ne 0 ]; then exit 1; fi
