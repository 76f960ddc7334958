#!/usr/bin/env bash
# `make run`: runs the engine on the example job in a run folder of its own
# (run/, not kept by git), with a KURVO.INI and a path table that point into
# it, then says where the listing, the status file and the outputs are.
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

listing="$run/work/demo.out"
status="$run/work/demo.end"
rm -f "$listing" "$status"
set +e
(cd "$run" && "$top/build/bin/kurvo" "-I$(q "$top/examples/demo.job")" "-O$(q "$listing")" "-X$(q "$status")")
code=$?
set -e

echo
echo "kurvo ran examples/demo.job with exit code $code."
echo "  listing:      $listing"
echo "  status file:  $status"
echo "  outputs:      $run/plot/ (plot-file sets), $run/data/ (CAD files)"
echo "  run folder:   $run (KURVO.INI, PLPTHNAM.INI)"
if [ "$code" -eq 255 ]; then exit 1; fi
