#!/usr/bin/env bash
# `make run`: runs the engine on the example jobs in a run folder of its own
# (run/, not kept by git), with a KURVO.INI and a path table that point into
# it, takes the plot-file set through the plot driver to a picture and a PDF,
# then says where the listings, the status files and the drawings are.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
run="$top/run"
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
$(q "$top/build/bin/VEHICLES.STD")
$(q "$top/examples/help.txt")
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

# Runs one job; its listing and status file are named after it in run/work/.
run_job() {
  local job="$1" name="$2"
  local listing="$run/work/$name.out" status="$run/work/$name.end"
  rm -f "$listing" "$status"
  set +e
  (cd "$run" && "$top/build/bin/kurvo" "-I$(q "$top/examples/$job")" "-O$(q "$listing")" "-X$(q "$status")")
  local code=$?
  set -e
  echo
  echo "kurvo ran examples/$job with exit code $code."
  echo "  listing:      $listing"
  echo "  status file:  $status"
  if [ "$code" -eq 255 ]; then failed=1; fi
}

# The PostScript device of the plot driver, for the PDF of the set.
cat > "$run/PSC.CFG" <<CFG
$run/
POSTSCRIPT
%!
PSCRI
0
CFG

# Drawing 1 of the set, all its areas, drawn by the plot driver as the
# preview shows it (a PNG) and transferred to PostScript, which ghostscript
# turns into a PDF.
plot_set() {
  local pdtool="$top/build/release/tools/pdtool/pdtool"
  rm -f "$run/DEMO.png" "$run/DEMO.PS" "$run/DEMO.pdf"
  set +e
  "$pdtool" -C "$run" render PLOTKPDEMO "1 0" 1600 1130 "$run/DEMO.png" >/dev/null &&
    "$pdtool" -C "$run" transfer PSC PLOTKPDEMO "1 0" "$run/DEMO.PS" >/dev/null &&
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$run/DEMO.pdf" "$run/DEMO.PS"
  local code=$?
  set -e
  echo
  echo "The plot driver drew the plot-file set KPDEMO (drawing 1) with exit code $code."
  if [ "$code" -ne 0 ]; then failed=1; fi
}

failed=0
rm -f "$run/data/DEMO.DXF" "$run/plot/KPDEMO".*
run_job demo.job demo
run_job demo-plot.job demo-plot
plot_set

echo
echo "Swept path of the demonstration jobs:"
[ -f "$run/data/DEMO.DXF" ] && echo "  DXF file:       $run/data/DEMO.DXF"
sets=("$run/plot/KPDEMO".*)
[ -e "${sets[0]}" ] && echo "  plot-file set:  ${sets[*]}"
[ -f "$run/DEMO.png" ] && echo "  preview (PNG):  $run/DEMO.png"
[ -f "$run/DEMO.pdf" ] && echo "  PDF:            $run/DEMO.pdf"
echo "  run folder:     $run (KURVO.INI, PLPTHNAM.INI)"
if [ "$failed" -ne 0 ]; then exit 1; fi
