# Folders set up for runs of the console programs, for the end-to-end
# scripts (sourced; $bin is the installation folder, $rawplot rawplot).

# The engine's settings in folder $1 (work folder $1/work/, every other
# folder $1/), and its job j.job: one vehicle through a right turn,
# tabulated in the listing and drawn into the output $2 (J.DXF unless given).
engine_folder() {
  local d="$1/" output="${2:-J.DXF}"
  mkdir -p "$d/work" "$d/plots"
  printf '%s\n' q f "$d" n "${d}kpout.out" n "${d}work/" "$bin/VEHICLES.STD" "${d}HELP.TXT" "$d" "$d" "$d" \
    "Default X Dimension of plotter = 840  Default Y dimension = 594" "Default plot Scale = 250" "RED BLACK" \
    >"$d/KURVO.INI"
  printf '%s\n' "${d}work/" "${d}plots/" "" >"$d/PLPTHNAM.INI"
  printf '%s\n' '$JOB Streams' "PLOT/FILE $output" 'STANDARD/VEHICLE SU' 'STEERING/PATH 1 R 0.6' \
    'STEERING/SEGMENT 15 90 20' 'PRINT' 'PLOT/SWEPT/PATH' '$END' >"$d/j.job"
}

# sheetcut's path table in folder $1 and the raw drawing of job 000123 of
# subsystem CALC at stage DG, with $2 lines (100 unless given): run it as
# `sheetcut 000123 CALCDG000123` in $1.
sheetcut_folder() {
  local d="$1" lines="${2:-100}"
  mkdir -p "$d/work" "$d/plots" "$d/sys"
  printf '%s\n' "$d/work/" "$d/plots/" "$d/sys/" >"$d/PLPTHNAM.INI"
  {
    echo '0 0 0 1     123 0 "ROAD 1 JUNCTION                                                                 "'
    echo '0 0 0 11    1 0 420 297'
    echo '0 1 0 21    1 0.0 500.0 500.0 0 0 0.0 400.0 0.0 100.0'
    for ((k = 1; k <= lines; k++)); do echo "0 1 $k 101   2 $((k % 400)).0 50.0 300.0 $((k % 100)).0"; done
    echo '0 1 0 22    1'
  } >"$d/job.txt"
  "$rawplot" "$d/job.txt" "$d/work/CALCDG.123"
}

# Waits until the file $1 is there (with $3, until `test $3 $1` holds:
# -s, it holds something) while the process $2 runs; false when the process
# ends without it. Only the test's time limit bounds the wait, however busy
# the machine.
wait_for_file() {
  local file="$1" pid="$2" test="${3:--e}"
  until test "$test" "$file"; do
    kill -0 "$pid" 2>/dev/null || { test "$test" "$file"; return; }
    sleep 0.01
  done
}

# Holds an exclusive lock (flock) on the file $1 in a process of its own,
# started through the command words that follow (such as setpriv ... for
# another user), and returns once the lock is held, however busy the
# machine; $holder is that process, and $lock_taker the flock process under
# it that took the lock: the number a waiter names. The lock is held until
# end_holder.
hold_lock() {
  local file="$1"
  shift
  "$@" flock -x -o "$file" sleep 600 >/dev/null 2>&1 </dev/null &
  holder=$!
  # Held once a lock of the test's own can no longer be had.
  while kill -0 "$holder" 2>/dev/null && flock -n -x "$file" true; do sleep 0.01; done
  lock_taker=$(flock_under "$holder")
  kill -0 "$holder" 2>/dev/null
}
# The same with a shared lock, taken on the file opened for reading.
hold_lock_shared() {
  local file="$1"
  shift
  "$@" flock -s "$file" sleep 600 >/dev/null 2>&1 </dev/null &
  holder=$!
  # Held once an exclusive lock of the test's own can no longer be had.
  while kill -0 "$holder" 2>/dev/null && flock -n -x "$file" true; do sleep 0.01; done
  lock_taker=$(flock_under "$holder")
  kill -0 "$holder" 2>/dev/null
}
# The flock process among $1 and the processes it started.
flock_under() {
  local child
  [ "$(cat "/proc/$1/comm" 2>/dev/null)" = flock ] && { echo "$1"; return; }
  for child in $(pgrep -P "$1"); do flock_under "$child"; done
}
end_holder() {
  kill_tree "$holder"
  wait "$holder" 2>/dev/null
}
# Ends the process $1 and every process it started, the last started first.
kill_tree() {
  local child
  for child in $(pgrep -P "$1"); do kill_tree "$child"; done
  kill "$1" 2>/dev/null
}
