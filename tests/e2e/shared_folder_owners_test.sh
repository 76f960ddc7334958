#!/usr/bin/env bash
# Whose hands a name passes through. Root runs the programs on names that
# lead through folders and links of nobody's, in a folder S of daemon's of
# mode 0777, 1777 or 2775 (nobody then in daemon's group) and in nobody's
# own folder (0755). A link of nobody's leads only to nobody's own files, so
# nothing of root's is written, replaced or removed through one, however the
# names are swapped meanwhile; a replaced output never takes the mode of a
# file nobody planted; a live work file is told by its lock, also from
# another pid namespace; a killed run leaves no temporary; a replaced
# listing keeps its group, or no group reads it. The job root names is read as the stream
# it is when it is root's own pipe or a descriptor the shell hands over,
# never when it is nobody's pipe; a file that steers a run is not read from
# S, whoever's it is; every failure of a status file ends the run as
# abandoned; an access list that lets nobody write root's settings, or a
# folder on their way, counts as nobody writing them, and so does a folder
# others may write that holds a link on their way. Against each row:
# the exit code, the message, and root's victim file unchanged in bytes,
# name and mode. fs.protected_symlinks is read, never set.
#
#   shared_folder_owners_test.sh BIN_DIR PDTOOL PLOTSCRIPT SOURCE_DIR
set -uo pipefail
bin="$1" pdtool="$2" plotscript="$3" src="$4"

[ "$(id -u)" = 0 ] || { echo "SKIPPED: runs programs as root and as nobody; run it as root"; exit 77; }
getent passwd nobody >/dev/null && getent passwd daemon >/dev/null || { echo "SKIPPED: no users nobody and daemon"; exit 77; }
command -v setpriv >/dev/null && command -v unshare >/dev/null || { echo "SKIPPED: no setpriv or unshare"; exit 77; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kurvo-owners-XXXXXX")
chmod 755 "$tmp"
swapper=""
trap '[ -n "$swapper" ] && kill "$swapper" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
failures=0
rows=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
echo "fs.protected_symlinks = $(cat /proc/sys/fs/protected_symlinks 2>/dev/null || echo unknown) (read only)"
# shellcheck source=program_folders.sh
source "$(dirname "$0")/program_folders.sh"

daemon_gid=$(getent group daemon | cut -d: -f3)
groups_of_nobody="--clear-groups"
as_nobody() { setpriv --reuid=nobody --regid=nogroup $groups_of_nobody -- "$@"; }

victim_bytes="root's own 11 bytes"
# A row's folders: $r/root (0700) with root's file victim (0600), $r/run
# the engine's folder, and S: daemon's of mode $1, or nobody's own (own).
row() {
  r="$tmp/row$((++rows))"
  mkdir -p "$r/root" "$r/run"
  chmod 700 "$r/root"
  chmod 755 "$r" "$r/run"
  printf '%s\n' "$victim_bytes" >"$r/root/victim"
  chmod 600 "$r/root/victim"
  S="$r/S"
  groups_of_nobody="--clear-groups"
  if [ "$1" = own ]; then
    install -d -o nobody -g nogroup -m 0755 "$S"
  else
    install -d -o daemon -g daemon -m "$1" "$S"
    [ "$1" = 2775 ] && groups_of_nobody="--groups=$daemon_gid"
  fi
  engine_folder "$r/run"
}

# Root's victim as it was: bytes, mode, owner, and its name.
victim_kept() {
  [ -f "$r/root/victim" ] && [ ! -L "$r/root/victim" ] || { fail "$1: root's file lost its name"; return; }
  [ "$(cat "$r/root/victim")" = "$victim_bytes" ] || fail "$1: root's file was written: $(head -c 80 "$r/root/victim" | tr -c '[:print:]' .)"
  [ "$(stat -c '%a %U' "$r/root/victim")" = "600 root" ] || fail "$1: root's file changed its mode: $(stat -c '%a %U' "$r/root/victim")"
}

# The exit code $2 is $3 ("nonzero": any but 0) and the screen $4 names nobody's link.
refused() {
  local what="$1" code="$2" want="$3" screen="$4"
  if [ "$want" = nonzero ]; then [ "$code" != 0 ] || fail "$what: exit 0 although refused: $screen"
  else [ "$code" = "$want" ] || fail "$what: exit $code, not $want: $screen"; fi
  grep -q "(nobody's) is not followed" <<<"$screen" ||
    fail "$what: the message does not name nobody's link: $screen"
}

run_engine() { (cd "$r/run" && timeout -s KILL 60 "$bin/kurvo" -Ij.job "$@" 2>&1); }

# The plot driver's folder for pdtool, with the set KPTEST.
driver_folder() {
  local d="$1"
  mkdir -p "$d/work" "$d/plots" "$d/sys"
  printf '%s\n' "$d/work/" "$d/plots/" "$d/sys/" >"$d/PLPTHNAM.INI"
  cp -r "$src/plotdriver/data/." "$d/"
  printf '%s\n' 'open PLOTKPTEST' 'header 7 "TEST SET"' 'drawing 1 0 420 297' \
    'area 1 0 1000 1000 0 0 0 420 0 297' 'pen 1 2 0 1 1' 'line 0 0 420 297' 'endarea 1' 'close' >"$d/set.txt"
  "$plotscript" -C "$d" "$d/set.txt" >/dev/null 2>&1 || fail "plotscript cannot make the set in $d"
}
driver_folder "$tmp/driver"
cp -al "$bin" "$tmp/install"
mkdir -p "$tmp/home"

# nobody's real folder S/a holding the link $1 to root's file, for every
# program that writes a name it is given.
row_link_in_nobodys_folder() {
  local mode="$1" what out
  for what in listing status dxf transfer render report; do
    row "$mode"
    as_nobody mkdir "$S/a" || { fail "nobody cannot make S/a in $mode"; continue; }
    as_nobody ln -s "$r/root/victim" "$S/a/out" || fail "nobody cannot plant in $mode"
    case $what in
      listing) out=$(run_engine "-O$S/a/out" -Xj.end); refused "-O in $mode" $? 255 "$out" ;;
      status) out=$(run_engine -Oj.out "-X$S/a/out"); refused "-X in $mode" $? 255 "$out" ;;
      dxf)
        as_nobody ln -s "$r/root/victim" "$S/a/J.DXF"
        sed -i "10s|.*|$S/a/|" "$r/run/KURVO.INI"
        out=$(run_engine -Oj.out -Xj.end)
        refused "DXF in $mode" $? 255 "$out" ;;
      transfer)
        out=$(timeout -s KILL 60 "$pdtool" -C "$tmp/driver" transfer DXF PLOTKPTEST "1 0" "$S/a/out" 2>&1)
        refused "pdtool transfer in $mode" $? nonzero "$out" ;;
      render)
        out=$(timeout -s KILL 60 "$pdtool" -C "$tmp/driver" render PLOTKPTEST "1 0" 200 150 "$S/a/out" 2>&1)
        [ $? != 0 ] && grep -q "CANNOT SAVE $S/a/out" <<<"$out" || fail "pdtool render in $mode: not refused: $out" ;;
      report)
        out=$(cd "$tmp" && HOME="$tmp/home" QT_QPA_PLATFORM=offscreen KURVO_NONINTERACTIVE=1 \
          XDG_RUNTIME_DIR="$tmp/home" timeout -s KILL 60 "$tmp/install/Kurvomnu" "-s$S/a/out" 2>&1)
        refused "Kurvomnu -s in $mode" $? nonzero "$out" ;;
    esac
    victim_kept "$what through nobody's folder in $mode"
  done
}

# nobody exchanges the names $1 and $2 in a loop (RENAME_EXCHANGE) in a
# process of his own, $swapper, for a minute at the most.
exchanging() {
  as_nobody python3 -c '
import ctypes, os, sys, time
libc = ctypes.CDLL(None, use_errno=True)
a, b = (os.fsencode(p) for p in sys.argv[1:3])
end = time.time() + 60
while time.time() < end:
    libc.renameat2(-100, a, -100, b, 2)  # RENAME_EXCHANGE
' "$1" "$2" >/dev/null 2>&1 &
  swapper=$!
}

# Root's real folder S/a exchanged, while root's runs go, with nobody's
# folder S/b that holds links to root's file under every name the run writes.
row_folder_exchange() {
  local mode="$1" k
  row "$mode"
  mkdir "$S/a" && chmod 755 "$S/a"
  as_nobody mkdir "$S/b"
  for n in out.lst st.end J.DXF; do as_nobody ln -s "$r/root/victim" "$S/b/$n"; done
  sed -i "10s|.*|$S/a/|" "$r/run/KURVO.INI"
  exchanging "$S/a" "$S/b"
  for ((k = 0; k < 15; k++)); do run_engine "-O$S/a/out.lst" "-X$S/a/st.end" >/dev/null; done
  kill "$swapper" 2>/dev/null
  wait "$swapper" 2>/dev/null
  swapper=""
  victim_kept "folders exchanged under root's runs in $mode"
}

# A file nobody planted under the listing's name, set-id and open to all,
# gives the listing nothing: it gets root's umask's mode.
row_planted_mode() {
  local mode="$1" planted_mode mask want got
  for planted_mode in 6777 0666; do
    for mask in 022 077; do
      row "$mode"
      as_nobody sh -c "printf x >'$S/out.lst' && chmod $planted_mode '$S/out.lst'"
      out=$(cd "$r/run" && umask "$mask" && timeout -s KILL 60 "$bin/kurvo" -Ij.job "-O$S/out.lst" -Xj.end 2>&1)
      code=$?
      want=$(printf '%o' $((0666 & ~0$mask)))
      got=$(stat -c '%a %U' "$S/out.lst")
      [ "$code" = 0 ] || fail "listing over nobody's $planted_mode file in $mode: exit $code: $out"
      [ "$got" = "$want root" ] || fail "listing over nobody's $planted_mode file in $mode under umask $mask: $got, not $want root"
    done
  done
}

# A run in another pid namespace, where the system's table of locks shows
# none of this one's, never writes its output over a live work file.
row_live_work_file_other_namespace() {
  local mode="$1"
  row "$mode"
  printf 'live work records\n' >"$S/KURVO.WRK"
  chmod 600 "$S/KURVO.WRK"
  local inode
  inode=$(stat -c %i "$S/KURVO.WRK")
  hold_lock "$S/KURVO.WRK" || fail "the live run's lock could not be taken in $mode"
  out=$(cd "$r/run" && timeout -s KILL 60 unshare --pid --fork --mount-proc "$bin/kurvo" -Ij.job "-O$S/KURVO.WRK" -Xb.end 2>&1)
  code=$?
  end_holder
  [ "$code" = 255 ] || fail "output over a live work file in $mode: exit $code: $out"
  grep -q "Is held by a run as its work file" <<<"$out" || fail "output over a live work file in $mode: not said: $out"
  [ "$(stat -c %i "$S/KURVO.WRK")" = "$inode" ] && [ "$(cat "$S/KURVO.WRK")" = "live work records" ] ||
    fail "output over a live work file in $mode: the work file was replaced"
}

# Runs killed at random moments while they write into S leave no temporary
# there once a run has ended well.
row_killed_runs_leave_nothing() {
  local mode="$1" k run
  row "$mode"
  for ((k = 0; k < 10; k++)); do
    (cd "$r/run" && exec "$bin/kurvo" -Ij.job "-O$S/out.lst" "-X$S/st.end" >/dev/null 2>&1) &
    run=$!
    sleep "0.0$((RANDOM % 10))"
    kill -9 "$run" 2>/dev/null
    wait "$run" 2>/dev/null
  done
  run_engine "-O$S/out.lst" "-X$S/st.end" >/dev/null || fail "the clean run after killed ones in $mode failed"
  local left
  left=$(find "$S" -name '*tmp-kurvo*' | tr '\n' ' ')
  [ -z "$left" ] || fail "killed runs in $mode left temporaries: $left"
}

# Root's earlier listing in S, root's own of group root and mode 0640, is
# replaced keeping its group: in the set-group-ID folder (2775) the new file
# would take the folder's group, whose member nobody would then read what he
# could not read before.
row_replacement_keeps_group() {
  local mode="$1" out code got
  row "$mode"
  printf "root's earlier listing\n" >"$S/out.lst"
  chown root:root "$S/out.lst"
  chmod 640 "$S/out.lst"
  out=$(run_engine "-O$S/out.lst" -Xj.end)
  code=$?
  [ "$code" = 0 ] || fail "listing over root's 0640 file in $mode: exit $code: $out"
  grep -q "END OF RUN" "$S/out.lst" || fail "listing over root's 0640 file in $mode: not written"
  got=$(stat -c '%a %U %G' "$S/out.lst")
  [ "$got" = "640 root root" ] || fail "listing over root's 0640 file in $mode: $got, not 640 root root"
  as_nobody cat "$S/out.lst" >/dev/null 2>&1 && fail "listing over root's 0640 file in $mode: nobody reads it"
  victim_kept "listing over root's 0640 file in $mode"
}

# The program folder's write test makes no file under any name. A test
# file an earlier run left in the installation folder under the number of
# process 1 (as in a container) does not turn Kurvomnu, run as process 1,
# away from that folder, and stays as it was, bytes, inode, mode and group;
# runs killed with SIGTERM at random moments of the test leave nothing there.
row_program_folder_write_test() {
  local inst="$tmp/install-probe" left report out k run
  rows=$((rows + 1))
  cp -al "$bin" "$inst"
  chmod 755 "$inst"
  left="$inst/tmp90517264.1.test"
  printf 'test\n' >"$left"
  chmod 644 "$left"
  chgrp daemon "$left"
  local kept
  kept=$(stat -c '%i %a %G %s' "$left")
  report="$tmp/home/probe-report.txt"
  out=$(cd "$tmp" && HOME="$tmp/home" QT_QPA_PLATFORM=offscreen KURVO_NONINTERACTIVE=1 XDG_RUNTIME_DIR="$tmp/home" \
    timeout -s KILL 60 unshare --pid --fork --mount-proc "$inst/Kurvomnu" "-s$report" 2>&1)
  [ $? = 0 ] || fail "Kurvomnu -s as process 1 failed: $out"
  grep -q "KPmenu program folder write permissions:  True" "$report" ||
    fail "a test file left under process 1's number turned the installation folder away: $(grep 'write permissions' "$report")"
  grep -qx "Kurvo exe folder: *$inst" "$report" || fail "the program folder is not the installation: $(grep 'exe folder' "$report")"
  [ "$(stat -c '%i %a %G %s' "$left")" = "$kept" ] && [ "$(cat "$left")" = test ] ||
    fail "the test file left there was changed: $(stat -c '%i %a %G %s' "$left")"
  rm -f "$left"
  local listed
  listed=$(ls -A "$inst")
  for ((k = 0; k < 20; k++)); do
    (cd "$tmp" && HOME="$tmp/home" QT_QPA_PLATFORM=offscreen KURVO_NONINTERACTIVE=1 XDG_RUNTIME_DIR="$tmp/home" \
      exec "$inst/Kurvomnu" "-s$report" >/dev/null 2>&1) &
    run=$!
    sleep "0.0$((RANDOM % 10))"
    kill -TERM "$run" 2>/dev/null
    wait "$run" 2>/dev/null
  done
  [ "$(ls -A "$inst")" = "$listed" ] || fail "Kurvomnu runs killed during the write test left: $(diff <(echo "$listed") <(ls -A "$inst") | tr '\n' ' ')"
}
row_program_folder_write_test

# A file's bytes, inode, mode, owner and group, to tell that nothing touched it.
identity() { printf '%s|%s\n' "$(stat -c '%i %a %U %G' "$1")" "$(cat "$1")"; }

# A writer still waiting for a reader of the pipe $1 (the run did not open
# it) is let go: the pipe is opened for reading and writing, which never
# waits, and closed at once.
release_writer() {
  local fd
  exec {fd}<>"$1" && exec {fd}<&-
}

# The job a user names is the user's choice. Root's own pipe in S and a
# descriptor the shell hands over (<(…)) are read as the streams they are;
# nobody's pipe in S, fed a job that draws into root's folder, is refused,
# and nobody's reader of it gets nothing.
row_job_streams() {
  local mode="$1" out code
  row "$mode"
  sed -i "10s|.*|$r/root/|" "$r/run/KURVO.INI"
  sed 's|^PLOT/FILE .*|PLOT/FILE victim|' "$r/run/j.job" >"$r/job.txt"
  chmod 644 "$r/job.txt"
  # Root's own pipe, written once the run reads it.
  mkfifo -m 600 "$S/mine.job"
  (timeout 60 sh -c 'cat "$1" >"$2"' writer "$r/run/j.job" "$S/mine.job" &)
  out=$(cd "$r/run" && timeout -s KILL 60 "$bin/kurvo" "-I$S/mine.job" -Omine.out -Xmine.end 2>&1)
  code=$?
  [ "$code" = 0 ] && grep -q 'KURVO: END OF RUN' <<<"$out" || fail "root's own pipe as the job in $mode: exit $code: $out"
  release_writer "$S/mine.job"
  out=$(cd "$r/run" && timeout -s KILL 60 "$bin/kurvo" -I<(cat j.job) -Ofd.out -Xfd.end 2>&1)
  code=$?
  [ "$code" = 0 ] && grep -q 'KURVO: END OF RUN' <<<"$out" || fail "a job through <(…) in $mode: exit $code: $out"
  # nobody's pipe, with nobody's job that draws over root's file.
  as_nobody mkfifo -m 666 "$S/theirs.job" || fail "nobody cannot make a pipe in $mode"
  (as_nobody timeout 60 sh -c 'cat "$1" >"$2"' writer "$r/job.txt" "$S/theirs.job" 2>/dev/null &)
  out=$(cd "$r/run" && timeout -s KILL 60 "$bin/kurvo" "-I$S/theirs.job" -Otheirs.out -Xtheirs.end 2>&1)
  code=$?
  [ "$code" = 255 ] || fail "nobody's pipe as the job in $mode: exit $code: $out"
  grep -qF "KPINIT: UNABLE TO OPEN INPUT FILE $S/theirs.job: Is another user's pipe or socket: it is not read" <<<"$out" ||
    fail "nobody's pipe as the job in $mode: not said: $out"
  release_writer "$S/theirs.job"
  victim_kept "the job as a stream in $mode"
}

# A file that steers a run is read only where no one else can write it or
# put another under its name. Root's own KPPARAM in S (its group's, where
# the group may write), naming root's file as the listing and the status
# file and root's own settings folder: root's run started in S without
# arguments, as KPPARAM is meant to be used, reads none of it.
row_steering_file_in_shared_folder() {
  local mode="$1" out code file_mode=644
  row "$mode"
  [ "$mode" = 2775 ] && file_mode=664
  printf '%s\n' "$r/run/j.job" "$r/root/victim" "$r/run/" "$r/root/victim" x site >"$S/KPPARAM"
  chmod "$file_mode" "$S/KPPARAM"
  [ "$mode" = 2775 ] && chgrp daemon "$S/KPPARAM"
  out=$(cd "$S" && timeout -s KILL 60 "$bin/kurvo" 2>&1 </dev/null)
  code=$?
  [ "$code" = 255 ] || fail "root's KPPARAM in $mode: exit $code: $out"
  grep -qE "^KPPARAM (may be written by others than its owner \(mode 664\)|lies in $S, (daemon|nobody)'s folder, not yours, root's or the installer's): it is not read; copy it into a folder of your own\$" <<<"$out" ||
    fail "root's KPPARAM in $mode: the screen does not say why it is not read: $out"
  victim_kept "root's KPPARAM in $mode"
}

# An access list (ACL) that lets nobody write root's settings file, or
# root's folder that holds it, counts as nobody writing it whatever the mode
# shows: nobody names his own folder S as the drawing folder by writing the
# file in place, or could put his own file under its name, and root's run
# reads none of it and says why; a list that grants only root is read. The
# same for the plot driver's device file, read by pdtool's transfer.
row_access_lists() {
  local how out code said
  for how in file folder owner device; do
    row own
    case $how in
      file)
        setfacl -m u:nobody:rw "$r/run/KURVO.INI"
        sed "10s|.*|$S/|" "$r/run/KURVO.INI" >"$r/nobodys.ini" && chmod 644 "$r/nobodys.ini"
        as_nobody sh -c "cat '$r/nobodys.ini' >'$r/run/KURVO.INI'" || fail "nobody cannot write root's KURVO.INI"
        said="KURVO.INI may be written by others than its owner (its access list lets the user nobody write it)" ;;
      folder)
        # (nobody could put his own file under its name at any moment)
        setfacl -m u:nobody:rwx "$r/run"
        said="KURVO.INI lies in $r/run, a folder of yours that others may write (its access list lets the user nobody write it)" ;;
      owner)
        setfacl -m u:root:rw "$r/run/KURVO.INI"
        said="" ;;
      device)
        cp -a "$tmp/driver" "$r/driver"
        setfacl -m u:nobody:rw "$r/driver/DXF.CFG"
        out=$(timeout -s KILL 60 "$pdtool" -C "$r/driver" transfer DXF PLOTKPTEST "1 0" "$r/out.dxf" 2>&1)
        code=$?
        [ "$code" != 0 ] && [ ! -e "$r/out.dxf" ] || fail "a device file nobody may write: exit $code: $out"
        grep -qF "$r/driver/DXF.CFG may be written by others than its owner (its access list lets the user nobody write it): it is not read" <<<"$out" ||
          fail "a device file nobody may write: not said: $out"
        continue ;;
    esac
    out=$(run_engine -Oj.out -Xj.end)
    code=$?
    if [ -z "$said" ]; then
      [ "$code" = 0 ] && [ -s "$r/run/J.DXF" ] || fail "root's settings whose access list grants only root: exit $code: $out"
    else
      [ "$code" = 255 ] || fail "settings nobody may write through an access list ($how): exit $code: $out"
      grep -qF "$said: it is not read; copy it into a folder of your own" <<<"$out" ||
        fail "settings nobody may write through an access list ($how): not said: $out"
    fi
    [ ! -e "$S/J.DXF" ] || fail "settings nobody may write through an access list ($how): the drawing went into nobody's folder"
    victim_kept "an access list on root's settings ($how)"
  done
}

# Root's KPPARAM names its data folder, where its settings are, as W/lnk/:
# root's link in root's folder W to root's folder A; W/other is root's link
# to root's folder B, whose settings name nobody's folder S for the drawing. Where W is 0777,
# nobody exchanges the two links while root's runs go: every run refuses
# the settings, naming W, and nothing goes into S. Where W is sticky,
# nobody cannot move root's links and the runs read A's settings.
row_link_exchange() {
  local mode="$1" k out code
  row own
  W="$r/W"
  mkdir -m "$mode" "$W" "$r/A" "$r/B"
  chmod "$mode" "$W"
  chmod 755 "$r/A" "$r/B"
  sed "10s|.*|$S/|" "$r/run/KURVO.INI" >"$r/B/KURVO.INI"
  mv "$r/run/KURVO.INI" "$r/A/KURVO.INI"
  chmod 644 "$r/A/KURVO.INI" "$r/B/KURVO.INI"
  ln -s "$r/A" "$W/lnk"
  ln -s "$r/B" "$W/other"
  printf '%s
' "$r/run/j.job" "$r/run/j.out" "$W/lnk/" "$r/run/j.end" x site >"$r/run/KPPARAM"
  exchanging "$W/lnk" "$W/other"
  for ((k = 0; k < 10; k++)); do
    out=$(cd "$r/run" && timeout -s KILL 60 "$bin/kurvo" 2>&1 </dev/null)
    code=$?
    if [ "$mode" = 1777 ]; then
      [ "$code" = 0 ] || fail "root's links in a sticky folder: exit $code: $out"
    else
      [ "$code" = 255 ] && grep -qF "lies in $W, a folder of yours that others may write (mode $mode)" <<<"$out" ||
        fail "root's links exchanged in a folder of mode $mode: exit $code: $out"
    fi
  done
  kill "$swapper" 2>/dev/null
  wait "$swapper" 2>/dev/null
  swapper=""
  [ ! -e "$S/J.DXF" ] || fail "root's links exchanged in a folder of mode $mode: the drawing went into nobody's folder"
  victim_kept "root's links exchanged in a folder of mode $mode"
}

# Every failure of a status file is said and ends the run as abandoned:
# nobody's pipe as the status file (nobody reading it gets nothing), root's
# own pipe that no program reads, a folder that is not there; and a listing
# and a status file that are one file are refused at the start, so that
# root's earlier listing keeps its bytes, inode, mode and group.
row_status_file_failures() {
  local mode="$1" out code before got
  row "$mode"
  as_nobody mkfifo -m 666 "$S/st.end" || fail "nobody cannot make a pipe in $mode"
  as_nobody sh -c "timeout 60 cat '$S/st.end' >'$S/got'" 2>/dev/null &
  local reader=$!
  out=$(run_engine -Oj.out "-X$S/st.end")
  code=$?
  [ "$code" = 255 ] && grep -qF "UNABLE TO WRITE EXIT STATUS FILE $S/st.end: Is another user's file, pipe or device" <<<"$out" ||
    fail "nobody's pipe as the status file in $mode: exit $code: $out"
  kill "$reader" 2>/dev/null
  wait "$reader" 2>/dev/null
  [ ! -s "$S/got" ] || fail "nobody's pipe as the status file in $mode: nobody read $(cat "$S/got")"
  mkfifo -m 600 "$S/mine.end"
  out=$(run_engine -Oj.out "-X$S/mine.end")
  code=$?
  [ "$code" = 255 ] && grep -qF "UNABLE TO WRITE EXIT STATUS FILE $S/mine.end: No program reads this pipe" <<<"$out" ||
    fail "root's own pipe that no one reads as the status file in $mode: exit $code: $out"
  out=$(run_engine -Oj.out "-X$S/missing/st.end")
  code=$?
  [ "$code" = 255 ] && grep -qF "UNABLE TO WRITE EXIT STATUS FILE $S/missing/st.end: No such file or directory" <<<"$out" ||
    fail "a status file in a missing folder in $mode: exit $code: $out"
  printf "root's earlier listing\n" >"$S/x.out"
  chmod 640 "$S/x.out"
  ln "$S/x.out" "$r/run/also.out"
  before=$(identity "$S/x.out")
  for pair in "$S/x.out $S/x.out" "$S/x.out $S//./x.out" "$S/x.out also.out"; do
    set -- $pair
    out=$(run_engine "-O$1" "-X$2")
    code=$?
    [ "$code" = 255 ] && grep -qF "KPINIT: LISTING AND EXIT STATUS FILE ARE ONE FILE: $1 AND $2" <<<"$out" ||
      fail "-O$1 -X$2 in $mode: exit $code: $out"
    got=$(identity "$S/x.out")
    [ "$got" = "$before" ] || fail "-O$1 -X$2 in $mode: root's earlier listing changed: $got"
  done
  victim_kept "status file failures in $mode"
}

# nobody holds a shared lock on root's set KPTURN, whose lock file is root's
# and was left 0644 (as a run of an earlier build made it under a umask of
# 022: whoever reads the set could open it to lock it). Another user's lock
# on a file others may open holds no run off: root's run writes the set at
# once, without a wait, its status file telling a normal end, and the set
# then holds the new drawing; its lock file is private from then on, so
# that no one but root may open it to take its lock.
row_set_lock_held_by_another_user() {
  local plots out code before
  row own
  plots="$r/run/plots"
  chmod 755 "$plots"
  sed -i 's|^PLOT/FILE .*|PLOT/FILE TURN|' "$r/run/j.job"
  out=$(run_engine -Oj.out -Xj.end) || { fail "root's set KPTURN was not written: $out"; return; }
  chmod 644 "$plots/KPTURN.LCK"
  before=$(identity "$plots/KPTURN.IDX")
  sed -i 's|^STEERING/SEGMENT .*|STEERING/SEGMENT 15 60 20|' "$r/run/j.job"
  hold_lock_shared "$plots/KPTURN.LCK" as_nobody || { fail "nobody could not lock root's KPTURN.LCK"; return; }
  # The limit only guards a hang.
  out=$(cd "$r/run" && timeout -s KILL 600 "$bin/kurvo" -Ij.job -Oj.out -Xj.end 2>&1)
  code=$?
  end_holder
  [ "$code" = 0 ] || fail "root's set, nobody's lock on its 0644 lock file: exit $code: $out"
  ! grep -q "Waiting" <<<"$out" || fail "root's set, nobody's lock on its 0644 lock file: the run waited: $out"
  [ "$(cat "$r/run/j.end")" = "$(printf '%s\n' '   0' 'KURVO: END OF RUN')" ] ||
    fail "root's set, nobody's lock on its 0644 lock file: the status file: $(cat "$r/run/j.end")"
  [ "$(identity "$plots/KPTURN.IDX")" != "$before" ] || fail "root's set, nobody's lock on its 0644 lock file: the set was not written"
  [ "$(stat -c '%a %U' "$plots/KPTURN.LCK")" = "600 root" ] ||
    fail "root's set's lock file is not private: $(stat -c '%a %U' "$plots/KPTURN.LCK")"
  ! as_nobody test -r "$plots/KPTURN.LCK" || fail "nobody may still open root's set's lock file"
  victim_kept "root's set, nobody's lock on its 0644 lock file"
}
row_set_lock_held_by_another_user
if command -v setfacl >/dev/null && setfacl -m u:nobody:r "$tmp/driver/PLPTHNAM.INI" 2>/dev/null; then
  setfacl -b "$tmp/driver/PLPTHNAM.INI"
  row_access_lists
else
  echo "no access lists here (setfacl or the file system): their rows are left out"
fi
row_link_exchange 777
row_link_exchange 1777

for mode in 0777 1777 2775 own; do
  row_replacement_keeps_group "$mode"
  row_job_streams "$mode"
  row_steering_file_in_shared_folder "$mode"
  row_status_file_failures "$mode"
  row_link_in_nobodys_folder "$mode"
  row_folder_exchange "$mode"
  row_planted_mode "$mode"
  row_live_work_file_other_namespace "$mode"
  row_killed_runs_leave_nothing "$mode"
done

[ "$failures" = 0 ] || { echo "$failures failures in $rows rows" >&2; exit 1; }
echo "$rows rows passed"
