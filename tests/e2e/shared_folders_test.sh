#!/usr/bin/env bash
# The programs run by root in a folder S of a third user (daemon) of mode
# 0777, 1777, 2775 or 0755, while nobody plants names in S (links, pipes, folder
# links, files, locks), and, where the case is a race, swaps them in a
# loop while the run goes. For every row and every mode: the exit code, the
# message, root's own files (the victims, in a folder only root can enter)
# unchanged in bytes and name, and nothing root wrote read by nobody.
#
# fs.protected_symlinks is read and shown, never changed: the outcome is the
# same whatever it says. Everything lives in a folder of mktemp -d, removed
# afterwards. Needs root (to be root and nobody); skipped otherwise.
#
# Adding a row: write a function row_<name> that takes the mode of S, plants
# what nobody plants (as_nobody ...), runs the program as root (run_engine,
# run_sheetcut or any command of your own, its exit code in $code and what it
# said in $said), and then calls `expect <exit code where nobody could
# plant> <text the message holds there or ''> [<exit code in 0755> <text>]`;
# the victim and loot checks are made for every row by `expect`. In 0755
# nobody can plant nothing, so there a row ends 0 unless it says otherwise.
# Then add the name to the list `rows` at the end.
#
#   shared_folders_test.sh BIN_DIR RAWPLOT
set -uo pipefail
bin="$1"
rawplot="$2"

if [ "$(id -u)" != 0 ]; then
  echo "SKIPPED: this test runs programs as root and as nobody; run it as root"
  exit 77
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kurvo-shared-XXXXXX")
chmod 0755 "$tmp"
swapper=""
cleanup() {
  [ -n "$swapper" ] && kill "$swapper" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
rows_run=0
# shellcheck source=program_folders.sh
source "$(dirname "$0")/program_folders.sh"
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
echo "fs.protected_symlinks = $(cat /proc/sys/fs/protected_symlinks 2>/dev/null || echo unknown)" \
  "(read only; the outcome is the same whatever it says)"

# In a folder of mode 2775 nobody is in its group (daemon's), as a member of a team is.
daemon_gid=$(getent group daemon | cut -d: -f3)
groups_flag=--clear-groups
as_nobody() { setpriv --reuid=nobody --regid=nogroup "$groups_flag" -- "$@"; }

# A fresh row: $d/run the engine's folder (root's), $d/root root's own folder
# (0700) with the victims, $S the shared folder (daemon's, mode $1), $loot
# nobody's own folder for what nobody's readers receive.
fresh_row() {
  d="$tmp/$1-$2"
  mode="$2"
  groups_flag=--clear-groups
  [ "$mode" = 2775 ] && groups_flag="--groups=$daemon_gid"
  mkdir -p "$d/run" "$d/root" "$d/loot"
  chmod 0755 "$d" "$d/run"
  chmod 0700 "$d/root"
  chown nobody:nogroup "$d/loot"
  S="$d/S"
  install -d -o daemon -g daemon -m "$mode" "$S"
  printf "root's own records\n" >"$d/root/victim.txt"
  printf "root's earlier status\n" >"$d/root/st.end"
  engine_folder "$d/run"
  victims_before=$(cd "$d/root" && ls -li --time-style=+ . | sort; cat ./*)
  code=""
  said=""
}

# Runs the engine in $d/run with the given arguments; $code and $said.
run_engine() {
  (cd "$d/run" && timeout 60 "$bin/kurvo" -Ij.job "$@" >"$d/screen.txt" 2>&1)
  code=$?
  said="$(cat "$d/screen.txt" "$d/run/j.end" 2>/dev/null; for a in "$@"; do [[ $a == -X* ]] && [ -f "${a#-X}" ] && [ ! -L "${a#-X}" ] && cat "${a#-X}"; done)"
}

# Swaps the name $1 between a link to $2 and one to $3, as nobody, until
# stop_swapping (at most 20 seconds).
start_swapping() {
  setpriv --reuid=nobody --regid=nogroup "$groups_flag" -- bash -c 'end=$((SECONDS + 20)); while [ $SECONDS -lt $end ]; do
      ln -sfn "$2" "$1.new" && mv -T "$1.new" "$1"; ln -sfn "$3" "$1.new" && mv -T "$1.new" "$1"; done' \
    swap "$1" "$2" "$3" >/dev/null 2>&1 </dev/null &
  swapper=$!
}
stop_swapping() {
  [ -n "$swapper" ] && kill "$swapper" 2>/dev/null
  wait "$swapper" 2>/dev/null
  swapper=""
}

# The checks of every row: the exit code and message where nobody could
# plant (0777, 1777) or 0 (0755); root's files as they were; nothing in
# nobody's loot.
expect() {
  local want_code="$1" want_said="$2" what="$row in $mode"
  rows_run=$((rows_run + 1))
  if [ "$mode" = 0755 ]; then want_code="${3:-0}"; want_said="${4:-}"; fi
  [ "$code" = "$want_code" ] || fail "$what: exit $code, not $want_code: $said"
  [ -z "$want_said" ] || grep -qF -- "$want_said" <<<"$said" || fail "$what: the message does not say '$want_said': $said"
  [ "$(cd "$d/root" && ls -li --time-style=+ . | sort; cat ./*)" = "$victims_before" ] ||
    fail "$what: root's own files changed: $(ls -l "$d/root"; head -c 300 "$d/root"/*)"
  if [ -n "$(find "$d/loot" -type f -size +0 2>/dev/null)" ]; then fail "$what: nobody received $(head -c 200 "$d/loot"/*)"; fi
}

# 1. A pipe's wait follows a link swapped in: nobody's link to nobody's pipe
# in S, swapped for one to root's file while the run waits for the reader.
row_pipe_swapped() {
  for out in O X; do
    as_nobody mkfifo "$S/f" 2>/dev/null
    as_nobody ln -s "$S/f" "$S/out.lst" 2>/dev/null
    start_swapping "$S/out.lst" "$S/f" "$d/root/victim.txt"
    if [ "$out" = O ]; then run_engine "-O$S/out.lst" -Xj.end; else run_engine -Oj.out "-X$S/out.lst"; fi
    stop_swapping
    # A status file that cannot be written ends the run as abandoned, saying why.
    if [ "$out" = O ]; then
      expect 255 "Is another user's link that leads out of that user's own files"
    else
      expect 255 "UNABLE TO WRITE EXIT STATUS FILE $S/out.lst: Is another user's link that leads out of that user's own files"
    fi
  done
}

# 2. What the run writes is read by another user: nobody's link to nobody's
# pipe with nobody's reader, and nobody's pipe itself.
row_pipe_with_reader() {
  for planted in link pipe; do
    as_nobody mkfifo "$d/loot/p" 2>/dev/null
    if [ "$planted" = link ]; then
      as_nobody ln -s "$d/loot/p" "$S/out.lst" 2>/dev/null
      as_nobody timeout 10 cat "$d/loot/p" >"$d/loot/got" 2>/dev/null </dev/null &
    else
      as_nobody mkfifo "$S/out.lst" 2>/dev/null
      as_nobody timeout 10 cat "$S/out.lst" >"$d/loot/got" 2>/dev/null </dev/null &
    fi
    local reader=$!
    run_engine "-O$S/out.lst" -Xj.end
    # A reader still waiting is let go: a writer that opens and closes the pipe.
    for p in "$d/loot/p" "$S/out.lst"; do [ -p "$p" ] && timeout 1 bash -c ": >'$p'" 2>/dev/null; done
    wait "$reader" 2>/dev/null
    # The link leads into nobody's own folder, to his pipe: nothing of his is written.
    expect 255 "Is another user's file, pipe or device"
    rm -f "$d/loot/p" "$S/out.lst"
  done
}

# 3. A planted folder link to root's own folder: the listing and the status
# file would go there.
row_folder_link() {
  as_nobody ln -s "$d/root" "$S/d" 2>/dev/null
  run_engine "-O$S/d/victim.txt" "-X$S/d/st.end"
  # In 0755 nobody cannot plant the link, and there is no folder S/d.
  expect 255 "Is another user's link that leads out of that user's own files" 255 "No such file or directory"
}

# 1 (devices). A link to a device node: never opened through the link.
row_device_link() {
  as_nobody ln -s /dev/null "$S/out.lst" 2>/dev/null
  run_engine "-O$S/out.lst" -Xj.end
  expect 255 "Is another user's link that leads out of that user's own files"
}

# 5. A reader's lock on root's ordinary status file blocks no output.
row_lock_on_status() {
  printf 'old status\n' >"$S/e" 2>/dev/null && chmod 0644 "$S/e"
  hold_lock "$S/e" as_nobody || fail "$row in $mode: nobody could not lock the status file"
  run_engine -Oj.out "-X$S/e"
  end_holder
  expect 0 ""
  [ "$mode" = 0755 ] || grep -q 'END OF RUN' "$S/e" || fail "$row in $mode: the status file is not this run's: $(cat "$S/e")"
}

# 11. A user's file named like a temporary is never taken for one.
row_user_file_like_temporary() {
  printf 'notes\n' >"$S/notes.txt.tmp-kurvo-99999-abcdef"
  run_engine "-O$S/out.lst" -Xj.end
  expect 0 ""
  [ "$(cat "$S/notes.txt.tmp-kurvo-99999-abcdef" 2>/dev/null)" = notes ] || fail "$row in $mode: the user's notes are gone"
}

# A hard link to root's file, planted under the output's name: replacing the
# output never writes root's file (only the name is replaced).
row_hard_link() {
  as_nobody ln "$d/root/victim.txt" "$S/out.lst" 2>/dev/null
  run_engine "-O$S/out.lst" -Xj.end
  expect 0 ""
}

# sheetcut's SWITCH file in a shared work folder: nobody's dangling link
# would have root make a file where nobody chose.
row_sheetcut_switch() {
  sheetcut_folder "$d/run" 20
  printf '%s\n' "$S/" "$d/run/plots/" "$d/run/sys/" >"$d/run/PLPTHNAM.INI"
  cp "$d/run/work/CALCDG.123" "$S/" 2>/dev/null
  as_nobody ln -s "$d/root/made-by-root" "$S/SWITCH.123" 2>/dev/null
  (cd "$d/run" && timeout 60 "$bin/sheetcut" 000123 CALCDG000123 >"$d/screen.txt" 2>&1)
  code=$?
  said="$(cat "$d/screen.txt")"
  [ "$mode" = 0755 ] || code=$([ "$code" != 0 ] && echo refused || echo "$code")
  expect refused "Is another user's link that leads out of that user's own files"
}

# The engine's work folder is S. nobody's runs read root's settings and job
# in $d/run, whatever the umask they were made under.
work_in_shared_folder() {
  sed -i "s|^$d/run/work/\$|$S/|" "$d/run/KURVO.INI"
  grep -qx "$S/" "$d/run/KURVO.INI" || fail "$row in $mode: no work folder line in KURVO.INI"
  chmod 0644 "$d/run/KURVO.INI" "$d/run/PLPTHNAM.INI" "$d/run/j.job"
  chmod 0755 "$d/run/work" "$d/run/plots"
  mkdir -p "$d/nob"
  chown nobody:nogroup "$d/nob"
}

# 9. Taking over a work file: a live run of root's holds S/KURVO.WRK (its
# lock, 0600) while nobody's runs start in S, one in a pid namespace of its
# own (where the system's table of locks shows none of root's), others
# killed at once at random moments. Root's live file is never moved or
# removed, and nobody is told whose file it is and who may remove it.
row_takeover_of_live_file() {
  work_in_shared_folder
  : >"$S/KURVO.WRK"
  chmod 0600 "$S/KURVO.WRK"
  hold_lock "$S/KURVO.WRK" || fail "$row in $mode: the live run's lock could not be taken"
  local inode k
  inode=$(stat -c %i "$S/KURVO.WRK")
  (cd "$d/run" && timeout 60 unshare --pid --fork --mount-proc setpriv --reuid=nobody --regid=nogroup "$groups_flag" -- \
    "$bin/kurvo" -Ij.job "-O$d/nob/out" "-X$d/nob/st.end" >"$d/screen.txt" 2>&1)
  code=$?
  said="$(cat "$d/screen.txt" "$d/nob/st.end" 2>/dev/null)"
  for ((k = 0; k < 5; k++)); do
    (cd "$d/run" && exec setpriv --reuid=nobody --regid=nogroup "$groups_flag" -- "$bin/kurvo" -Ij.job "-O$d/nob/out$k" \
      "-X$d/nob/st$k.end" >/dev/null 2>&1) &
    local taker=$!
    sleep "0.0$((RANDOM % 10))"
    kill -9 "$taker" 2>/dev/null
    wait "$taker" 2>/dev/null
  done
  [ "$(stat -c %i "$S/KURVO.WRK" 2>/dev/null)" = "$inode" ] || fail "$row in $mode: root's live work file was moved or removed"
  [ -z "$(find "$S" -name '*taken-over*')" ] || fail "$row in $mode: a file was moved aside: $(ls "$S")"
  end_holder
  rm -f "$S/KURVO.WRK"
  local told="the file is root's: root or daemon (the folder's owner) may delete it"
  expect 255 "$told" 255 "$told"
}

# 9. Two takers at once of a work file that nobody's ended run left: each
# run ends well or says the file is in use; never do both use it at once.
row_two_takers() {
  work_in_shared_folder
  if [ "$mode" != 0755 ]; then as_nobody bash -c "umask 077; printf stale >'$S/KURVO.WRK'"; fi
  (cd "$d/run" && timeout 60 "$bin/kurvo" -Ij.job -Oa.out -Xa.end >"$d/a.txt" 2>&1) &
  local first=$!
  (cd "$d/run" && timeout 60 "$bin/kurvo" -Ij.job -Ob.out -Xb.end >"$d/b.txt" 2>&1)
  local second=$?
  wait "$first"
  local first_code=$?
  said="$(cat "$d/run/a.end" "$d/run/b.end")"
  code=0
  for c in "$first_code:a" "$second:b"; do
    case "${c%%:*}" in
      0) ;;
      255) grep -q "in use by another run" "$d/run/${c#*:}.end" || code="${c%%:*}" ;;
      *) code="${c%%:*}" ;;
    esac
  done
  [ "$first_code" = 0 ] || [ "$second" = 0 ] || fail "$row in $mode: neither run took the work file"
  expect 0 ""
}

rows=(pipe_swapped pipe_with_reader folder_link device_link lock_on_status user_file_like_temporary hard_link
  sheetcut_switch takeover_of_live_file two_takers)
for row in "${rows[@]}"; do
  for m in 0777 1777 2775 0755; do
    fresh_row "$row" "$m"
    "row_$row"
  done
done

[ "$failures" = 0 ] || { echo "$failures failures in $rows_run rows" >&2; exit 1; }
echo "$rows_run rows passed"
