#!/usr/bin/env bash
# `make run`: runs the engine on the example jobs in a run folder of its own
# (run/, not kept by git), with a KURVO.INI and a path table that point into
# it, then says where the listings, the status files and the drawings are.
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

failed=0
rm -f "$run/data/DEMO.DXF" "$run/plot/KPDEMO".*
run_job demo.job demo
run_job demo-plot.job demo-plot

echo
echo "Swept path of the demonstration jobs:"
[ -f "$run/data/DEMO.DXF" ] && echo "  DXF file:       $run/data/DEMO.DXF"
sets=("$run/plot/KPDEMO".*)
[ -e "${sets[0]}" ] && echo "  plot-file set:  ${sets[*]}"
echo "  run folder:     $run (KURVO.INI, PLPTHNAM.INI)"
if [ "$failed" -ne 0 ]; then exit 1; fi
