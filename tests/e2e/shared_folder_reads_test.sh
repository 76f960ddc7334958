#!/usr/bin/env bash
# What the programs read from a folder that another user can put files in.
# Root runs; nobody plants. The folder S is daemon's, of mode 0777, 1777 or
# 2775 (nobody then one of daemon's group, as a team member is), or nobody's
# own of mode 0755 (root runs in another user's folder).
#
# Files that steer a run (the engine's KPPARAM, KPRUN.DAT and KURVO.INI, a
# path table, the plot driver's settings and device files, the launcher's
# table) planted by nobody are not read: the run says which file, whose, and
# what to do, and goes on as without it or ends with the reason. A pipe
# planted under any name a program reads is refused at once, saying what it
# is. Against every row: the exit code, the message, root's own files (in a
# folder only root can enter) unchanged in bytes, names and modes, nothing
# made there. `timeout` only keeps a run that would wait for ever from
# holding the test: such a run fails its row.
#
# fs.protected_symlinks and the other kernel settings are read, never
# written. Needs root (to be root and nobody); skipped otherwise.
#
#   shared_folder_reads_test.sh BIN_DIR RAWPLOT PDTOOL OSKAPLOT_SCRIPTED PLOTSCRIPT SOURCE_DIR
set -uo pipefail
bin="$1" rawplot="$2" pdtool="$3" scripted="$4" plotscript="$5" src="$6"

[ "$(id -u)" = 0 ] || { echo "SKIPPED: this test runs programs as root and as nobody; run it as root"; exit 77; }
getent passwd nobody >/dev/null && getent passwd daemon >/dev/null && command -v setpriv >/dev/null ||
  { echo "SKIPPED: no users nobody and daemon, or no setpriv"; exit 77; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kurvo-shared-reads-XXXXXX")
chmod 0755 "$tmp"
trap 'rm -rf "$tmp"' EXIT
failures=0
rows_run=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
echo "fs.protected_symlinks = $(cat /proc/sys/fs/protected_symlinks 2>/dev/null || echo unknown)," \
  "fs.protected_fifos = $(cat /proc/sys/fs/protected_fifos 2>/dev/null || echo unknown) (read only)"
# shellcheck source=program_folders.sh
source "$(dirname "$0")/program_folders.sh"

export QT_QPA_PLATFORM=offscreen KURVO_NONINTERACTIVE=1 XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
daemon_gid=$(getent group daemon | cut -d: -f3)

# nobody; in a 2775 folder of daemon's, a member of daemon's group.
as_nobody() {
  if [ "$mode" = 2775 ]; then
    setpriv --reuid=nobody --regid=nogroup --groups="$daemon_gid" -- "$@"
  else
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  fi
}

# A fresh row: $d/root root's own folder (0700) with the victims, $d/run
# root's own folder for what root runs with, S the shared folder.
fresh_row() {
  d="$tmp/$1-$2"
  mode="$2"
  mkdir -p "$d/root" "$d/run"
  chmod 0755 "$d" "$d/run"
  chmod 0700 "$d/root"
  S="$d/S"
  if [ "$mode" = own ]; then
    install -d -o nobody -g nogroup -m 0755 "$S"
  else
    install -d -o daemon -g daemon -m "$mode" "$S"
  fi
  printf "root's own records\n" >"$d/root/victim.txt"
  printf "root's earlier drawing\n" >"$d/root/J.DXF"
  chmod 0600 "$d/root/victim.txt" "$d/root/J.DXF"
  victims_before=$(cd "$d/root" && ls -li --time-style=+ . | sort; cat ./*)
  code=""
  said=""
}

# Runs a command in folder $1 with a timeout that only guards the test;
# $code and $said.
run_in() {
  local folder="$1"
  shift
  (cd "$folder" && timeout -s KILL "${KURVO_GUARD_SECONDS:-60}" "$@" >"$d/screen.txt" 2>&1 </dev/null)
  code=$?
  said="$(cat "$d/screen.txt")"
}

# The checks of every row: exit code ("nonzero" takes any but 0), the
# message, root's files as they were.
expect() {
  local want_code="$1" want_said="$2" what="$row in $mode"
  rows_run=$((rows_run + 1))
  case "$code" in 124 | 137) fail "$what: the run waited until it was killed: $said" ;; esac
  if [ "$want_code" = nonzero ]; then
    [ "$code" != 0 ] || fail "$what: exit 0: $said"
  else
    [ "$code" = "$want_code" ] || fail "$what: exit $code, not $want_code: $said"
  fi
  [ -z "$want_said" ] || grep -qF -- "$want_said" <<<"$said" || fail "$what: the message does not say '$want_said': $said"
  [ "$(cd "$d/root" && ls -li --time-style=+ . | sort; cat ./*)" = "$victims_before" ] ||
    fail "$what: root's own files changed: $(ls -l "$d/root"; head -c 300 "$d/root"/*)"
}

# The logical-file service's message: status 0 (the system failed nothing),
# the kind, and the file on its own line.
io_refused() { echo "IOSTAT=     0 $pipe_said"; }
names_file() { grep -qF "WRKNAM=$1" <<<"$said" || fail "$row in $mode: the message does not name $1: $said"; }

untrusted() { echo "$1 is nobody's file, not yours, root's or the installer's: it is not read; copy it into a folder of your own"; }
# A file of root's own in S, which another user owns: not read either.
in_shared() {
  local owner=daemon
  [ "$mode" = own ] && owner=nobody
  echo "$1 lies in $S, $owner's folder, not yours, root's or the installer's: it is not read; copy it into a folder of your own"
}
pipe_said="Is a pipe (FIFO): it is not read"

# nobody puts a pipe under the name $1.
plant_pipe() { as_nobody rm -f "$1" && as_nobody mkfifo "$1" || fail "$row in $mode: nobody cannot plant $1"; }

# --- the engine's run parameters, run file and settings

# KPPARAM naming root's file as the status file: passed over as missing,
# and the run goes on with root's settings of the installation.
row_kpparam() {
  engine_folder "$d/run"
  bare_engine
  cp "$d/run/KURVO.INI" "$d/install/KURVO.INI"
  as_nobody bash -c "printf '%s\n' j.job out.lst '$S/' '$d/root/victim.txt' x site >'$S/KPPARAM'"
  run_in "$S" "$d/install/kurvo" "-I$d/run/j.job" "-O$d/run/j.out"
  expect 0 "$(untrusted KPPARAM)"
}

# KPRUN.DAT, a job that writes its drawing over root's J.DXF: passed over
# as missing, so the engine asks for its input, which no one gives.
row_kprun() {
  engine_folder "$S"
  sed -i "s|^$S/\$|$d/root/|" "$S/KURVO.INI"
  chmod 0644 "$S/j.job"
  as_nobody bash -c "cat '$S/j.job' >'$S/KPRUN.DAT'" || fail "$row in $mode: nobody cannot copy the job"
  run_in "$S" "$bin/kurvo"
  expect 255 "$(untrusted KPRUN.DAT)"
}

# The engine alone in an installation of root's without settings of its
# own, so that none is found after the one passed over.
bare_engine() {
  mkdir -p "$d/install"
  cp "$bin/kurvo" "$d/install/kurvo"
}

# KURVO.INI whose drawing folder is root's own: passed over as missing, and
# no other one is found.
row_kurvo_ini() {
  engine_folder "$d/run"
  bare_engine
  chmod 0644 "$d/run/KURVO.INI"
  as_nobody bash -c "sed 's|^$d/run/\$|$d/root/|' '$d/run/KURVO.INI' >'$S/KURVO.INI'" ||
    fail "$row in $mode: nobody cannot copy the settings"
  run_in "$S" "$d/install/kurvo" "-I$d/run/j.job" "-O$d/run/j.out"
  expect 255 "$(untrusted KURVO.INI)"
}

# A pipe as KURVO.INI.
row_kurvo_ini_pipe() {
  engine_folder "$d/run"
  bare_engine
  plant_pipe "$S/KURVO.INI"
  run_in "$S" "$d/install/kurvo" "-I$d/run/j.job" "-O$d/run/j.out"
  expect 255 "KURVO.INI: $pipe_said"
}

# --- path tables

# sheetcut with nobody's path table, whose plot folder is root's own.
row_path_table() {
  sheetcut_folder "$d/run" 20
  as_nobody bash -c "printf '%s\n' '$d/run/work/' '$d/root/' '$d/run/sys/' >'$S/PLPTHNAM.INI'"
  run_in "$S" "$bin/sheetcut" 000123 CALCDG000123
  expect nonzero "$(untrusted PLPTHNAM.INI)"
}

# A pipe as the plot driver's path table.
row_path_table_pipe() {
  plant_pipe "$S/plpthnam.ini"
  run_in "$S" "$pdtool" -C "$S" dump PLOTKPTEST
  expect nonzero "plpthnam.ini: $pipe_said"
}

# --- the plot driver's settings and device files, read from the folder it
# runs in; root's own path table and set there. No file that steers a run is
# read from S, whoever's it is: root's path table there is refused first,
# and nothing nobody planted beside it is opened.

driver_in_shared_folder() {
  mkdir -p "$d/run/work" "$d/run/plots" "$d/run/sys"
  printf '%s\n' "$d/run/work/" "$d/run/plots/" "$d/run/sys/" >"$S/plpthnam.ini"
  printf '%s\n' 'open PLOTKPTEST' 'header 7 "TEST SET"' 'drawing 1 0 420 297' \
    'area 1 0 1000 1000 0 0 0 420 0 297' 'pen 1 2 0 1 1' 'line 0 0 420 297' 'endarea 1' 'close' >"$d/run/set.txt"
  "$plotscript" -C "$S" "$d/run/set.txt" >/dev/null 2>&1 || fail "$row in $mode: plotscript cannot make the set"
}

row_device_file() {
  driver_in_shared_folder
  as_nobody cp "$src/plotdriver/data/DXF.CFG" "$S/DXF.CFG"
  run_in "$S" "$pdtool" -C "$S" transfer DXF PLOTKPTEST "1 0" "$d/run/out.dxf"
  expect nonzero "$(in_shared "$S/plpthnam.ini")"
}

row_device_file_pipe() {
  driver_in_shared_folder
  plant_pipe "$S/DXF.CFG"
  run_in "$S" "$pdtool" -C "$S" transfer DXF PLOTKPTEST "1 0" "$d/run/out.dxf"
  expect nonzero "$(in_shared "$S/plpthnam.ini")"
}

# The plot driver's settings: the defaults are taken, and the screen says why.
row_settings() {
  for kind in file pipe; do
    driver_in_shared_folder
    cp "$src/plotdriver/data/PLTDRV.CFG" "$S/PLTDRV.CFG"
    if [ "$kind" = file ]; then
      as_nobody cp "$src/plotdriver/data/oskadata" "$S/oskadata"
    else
      plant_pipe "$S/oskadata"
    fi
    printf '%s\n' 'menu 40008' >"$d/run/script.txt"
    run_in "$S" "$scripted" -C "$S" --script "$d/run/script.txt"
    # Root's path table in S is refused after it, and the run ends.
    if [ "$kind" = file ]; then
      expect nonzero "$(untrusted oskadata); the default settings are used"
    else
      expect nonzero "oskadata: $pipe_said; the default settings are used"
    fi
  done
}

# The plot driver's default-device file.
row_default_device_file() {
  driver_in_shared_folder
  as_nobody cp "$src/plotdriver/data/PLTDRV.CFG" "$S/PLTDRV.CFG"
  printf '%s\n' 'menu 40008' >"$d/run/script.txt"
  run_in "$S" "$scripted" -C "$S" --script "$d/run/script.txt"
  expect nonzero "$(in_shared "$S/plpthnam.ini")"
}

# --- a set of nobody's whose header, index or drawing file he replaces by a
# pipe: root's pdtool dump and render refuse it at once
row_set_pipe() {
  local file
  for file in HDR IDX 011; do
    printf '%s\n' "$d/run/work/" "$S/" "$d/run/sys/" >"$d/run/plpthnam.ini"
    mkdir -p "$d/run/work" "$d/run/sys"
    # nobody's set is made through root's work folder, which he may enter,
    # with a copy of root's path table.
    chmod 0755 "$d/run/work" "$d/run/sys"
    chmod 0644 "$d/run/plpthnam.ini"
    printf '%s\n' 'open PLOTKPMINE' 'header 7 "MINE"' 'drawing 1 0 420 297' \
      'area 1 0 1000 1000 0 0 0 420 0 297' 'pen 1 2 0 1 1' 'line 0 0 420 297' 'endarea 1' 'close' >"$d/run/mine.txt"
    chmod 0644 "$d/run/mine.txt"
    # nobody's path table, in a folder of his own (one in S he could not trust either).
    [ -d "$d/nobody" ] || install -d -o nobody -g nogroup -m 0755 "$d/nobody"
    as_nobody cp "$d/run/plpthnam.ini" "$d/nobody/plpthnam.ini"
    as_nobody "$plotscript" -C "$d/nobody" "$d/run/mine.txt" >/dev/null 2>&1 || fail "$row in $mode: nobody cannot make his set"
    [ -f "$S/KPMINE.$file" ] || fail "$row in $mode: the set has no KPMINE.$file: $(ls "$S")"
    plant_pipe "$S/KPMINE.$file"
    if [ "$file" = 011 ]; then
      run_in "$d/run" "$pdtool" -C "$d/run" render PLOTKPMINE "1 0" 100 100 "$d/run/r.png"
    else
      run_in "$d/run" "$pdtool" -C "$d/run" dump PLOTKPMINE
    fi
    expect nonzero "$(io_refused)"
    names_file "$S/KPMINE.$file"
    as_nobody rm -f "$S"/KPMINE.*
  done
}

rows=(kpparam kprun kurvo_ini kurvo_ini_pipe path_table path_table_pipe device_file device_file_pipe settings
  default_device_file set_pipe)
only="${KURVO_ROWS:-}"
for row in "${rows[@]}"; do
  [ -z "$only" ] || [[ " $only " == *" $row "* ]] || continue
  for m in 0777 1777 2775 own; do
    fresh_row "$row" "$m"
    "row_$row"
  done
done

[ "$failures" = 0 ] || { echo "$failures failures in $rows_run rows" >&2; exit 1; }
echo "$rows_run rows passed"
