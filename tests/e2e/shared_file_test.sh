#!/usr/bin/env bash
# conf.ini is shared with other programs: the game rewrites it section by
# section when it exits, a second copy of Halvane may save it, a save may run
# as root or under a file-size limit, its folder may be closed to the player.
# Whatever happens, conf.ini stays one whole file (the old or a new one),
# keeps its owner, mode, ACLs and attributes, and every failure is reported.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/reliability_support.sh"

cases=0 survived=0
check() { # check OK-STATUS NAME: counts one case
  cases=$((cases+1))
  if [ "$1" = 0 ]; then pass; survived=$((survived+1)); else fail "$2"; fi
}
stage() { echo "[$(date +%s.%N | cut -c1-14)] $*"; }
save=(--set FullScreen=0 --save)
run() { (cd / && "$bin" --game-folder "$@") 2>"$work/err"; }
# saved_in_place_by_nobody FOLDER STATE: a save by uid 65534, which may write
# FOLDER's conf.ini but not the folder, succeeds in place: the new bytes in
# the same inode, the old ones kept in the history under STATE.
saved_in_place_by_nobody() {
  local folder=$1 state=$2 inode
  chmod 0755 "$work"; chmod 0666 "$folder/conf.ini"
  mkdir -p "$state"; chown 65534 "$state"
  inode=$(stat -c %i "$folder/conf.ini")
  (cd / && XDG_STATE_HOME="$state" setpriv --reuid=65534 --regid=65534 --clear-groups \
     "$bin" --game-folder "$folder" "${save[@]}") 2>"$work/err"; status=$?
  [ "$status" = 0 ] && cmp -s "$folder/conf.ini" "$work/new.ini" && [ "$(stat -c %i "$folder/conf.ini")" = "$inode" ] \
    && [ -n "$(ls "$state/halvane/history/"*/ 2>/dev/null)" ]
}

ref=$(fresh reference)
cp "$ref/conf.ini" "$work/old.ini"
run "$ref" "${save[@]}" || fail "a plain save fails: $(cat "$work/err")"
cp "$ref/conf.ini" "$work/new.ini"

stage "The game"
# --- The game's writer racing a save ----------------------------------------
# The writer truncates conf.ini and writes it back section by section with a
# pause after each, as the game's profile functions do. A save that runs
# meanwhile either writes a whole new file or refuses; conf.ini is never a mix.
race=$(fresh race)
mkdir "$work/parts"
(cd "$work/parts" && csplit -s -z -f part "$work/old.ini" '/^\[/' '{*}')
writer() {
  exec 3>"$race/conf.ini"
  for part in "$work"/parts/part*; do cat "$part" >&3; sleep 0.03; done
  exec 3>&-
}
race_bad=0 race_saved=0 race_refused=0
for round in $(seq 20); do
  cp "$work/old.ini" "$race/conf.ini"
  (sleep "0.$((RANDOM % 5))$((RANDOM % 10))"; writer) & wpid=$!
  run "$race" "${save[@]}"; status=$?
  wait "$wpid"
  if cmp -s "$race/conf.ini" "$work/old.ini" || cmp -s "$race/conf.ini" "$work/new.ini"; then
    if [ "$status" = 0 ]; then race_saved=$((race_saved+1))
    elif grep -q '^error: ' "$work/err"; then race_refused=$((race_refused+1))
    # The folder check found the half-written file no game file: it ended the program, nothing written.
    elif [ "$status" = 2 ] && grep -q 'поврежден' "$work/err"; then race_refused=$((race_refused+1))
    else race_bad=$((race_bad+1)); echo "round $round: status $status: $(cat "$work/err")"; fi
  else
    race_bad=$((race_bad+1)); cp "$race/conf.ini" "$work/torn-$round.ini"
    echo "round $round: conf.ini is a mix ($(wc -l < "$race/conf.ini") lines)"
  fi
done
check "$race_bad" "game's writer racing a save: $race_bad of 20 rounds went wrong"
echo "writer race: $race_saved saved, $race_refused refused"

stage "Two copies"
# --- Two copies saving at once -----------------------------------------------
# Each may find the other's save and refuse (the file changed since it was
# loaded); neither may report a write that did not fail, nor leave a file.
two=$(fresh two)
two_bad=0
# A sanitizer build starts several times slower: fewer rounds keep it in its time.
two_rounds=$(( time_factor > 1 ? 30 : 100 ))
for round in $(seq "$two_rounds"); do
  (cd / && exec "$bin" --game-folder "$two" --set FullScreen=0 --save) 2>"$work/err-a" & a=$!
  (cd / && exec "$bin" --game-folder "$two" --set FullScreen=1 --save) 2>"$work/err-b" & b=$!
  wait "$a"; sa=$?; wait "$b"; sb=$?
  for side in a b; do
    grep -q "Unable to write" "$work/err-$side" && { two_bad=$((two_bad+1)); echo "round $round: $(cat "$work/err-$side")"; }
  done
  { [ "$sa" = 0 ] || [ "$sb" = 0 ]; } || { two_bad=$((two_bad+1)); echo "round $round: neither saved ($sa $sb)"; }
  grep -q '^\[il2\]' "$two/conf.ini" && [ "$(wc -l < "$two/conf.ini")" = "$(wc -l < "$work/old.ini")" ] \
    || { two_bad=$((two_bad+1)); echo "round $round: conf.ini is not whole"; }
  [ -z "$(strays "$two")" ] || { two_bad=$((two_bad+1)); echo "round $round: left $(strays "$two")"; }
done
check "$two_bad" "two copies saving at once: $two_bad problems in $two_rounds rounds"

stage "Saved as root"
# --- Saved as root: the file stays the player's ------------------------------
if [ "$(id -u)" = 0 ] && command -v setfacl >/dev/null && command -v setfattr >/dev/null; then
  owned=$(fresh owned)
  chown 4242:4343 "$owned/conf.ini"; chmod 0640 "$owned/conf.ini"
  if setfacl -m u:4444:rw "$owned/conf.ini" 2>/dev/null && setfattr -n user.halvane -v kept "$owned/conf.ini" 2>/dev/null; then
    before_acl=$(getfacl -cp "$owned/conf.ini"); before=$(stat -c '%u:%g %a %i' "$owned/conf.ini")
    run "$owned" "${save[@]}"; status=$?
    after=$(stat -c '%u:%g %a' "$owned/conf.ini")
    [ "$status" = 0 ] && cmp -s "$owned/conf.ini" "$work/new.ini" && [ "$after" = "${before% *}" ] \
      && [ "$(getfacl -cp "$owned/conf.ini")" = "$before_acl" ] \
      && [ "$(getfattr --only-values -n user.halvane "$owned/conf.ini" 2>/dev/null)" = kept ]
    ok=$?; check "$ok" "saved as root: owner, mode, ACL or attribute lost ($before -> $after, status $status)"
  else
    echo "shared: this file system takes no ACLs or user attributes: ownership case skipped"
  fi
  # --- A folder the player may not write, with a conf.ini the player may ----
  shared=$(fresh shared)
  chmod -R a+rX "$shared"
  saved_in_place_by_nobody "$shared" "$work/nobody-state" && [ "$(stat -c %U "$shared/conf.ini")" = root ]
  ok=$?; check "$ok" "closed folder, writable file: status $status, $(cat "$work/err")"
else
  echo "shared: not root or no acl/attr tools: ownership and closed-folder cases skipped"
fi

stage "A file-size"
# --- A file-size limit --------------------------------------------------------
limited=$(fresh limited)
{ cat "$work/old.ini"; for i in $(seq 400); do printf '; note %04d about a setting of the game\r\n' "$i"; done; } \
  > "$limited/conf.ini"
cp "$limited/conf.ini" "$work/limited-old.ini"
(cd / && ulimit -f 16 && exec "$bin" --game-folder "$limited" "${save[@]}") 2>"$work/err"; status=$?
[ "$status" = 1 ] && grep -qxF "error: Unable to write to $limited/conf.ini." "$work/err" \
  && cmp -s "$limited/conf.ini" "$work/limited-old.ini" && [ -z "$(strays "$limited")" ]
ok=$?; check "$ok" "ulimit -f: status $status, $(cat "$work/err")"

stage "A conf.ini ove"
# --- A conf.ini over 64 MiB: refused at load, nothing written ----------------
huge=$(fresh huge)
python3 - "$work/old.ini" "$huge/conf.ini" <<'PY'
import sys
src = open(sys.argv[1], 'rb').read()
line = b'; ' + b'x' * 1021 + b'\r\n'
with open(sys.argv[2], 'wb') as f:
    f.write(src + line * (65 * 1024))
PY
cp "$huge/conf.ini" "$work/huge-old.ini"
run "$huge" "${save[@]}"; status=$?
[ "$status" = 1 ] && grep -q '^error: .*64 МБ' "$work/err" && cmp -s "$huge/conf.ini" "$work/huge-old.ini"
ok=$?; check "$ok" "65 MiB conf.ini: status $status, $(head -c 300 "$work/err")"
rm -f "$huge/conf.ini" "$work/huge-old.ini"

stage "CR-only"
# --- CR-only line ends: read back by the game's rule -------------------------
# (The first line keeps its CR LF: the folder check reads text files dropping
# lone CRs, so a file without any LF is no game file to it.)
cr=$(fresh cr)
{ head -n1 "$work/old.ini"; tail -n +2 "$work/old.ini" | tr -d '\n'; } > "$cr/conf.ini"
run "$cr" "${save[@]}"; status=$?
python3 - "$cr/conf.ini" "$work/old.ini" <<'PY'
import re, sys
got, old = open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read()
lines = re.split(rb'\r\n|\r|\n', got)
want = re.split(rb'\r\n|\r|\n', old)
# The game reads a line up to CR or LF: one [window] section, FullScreen=0 in it, every other line as it was.
assert lines.count(b'[window]') == 1, 'sections doubled'
assert got.count(b'\n') == 1, 'LF added'
assert len(lines) == len(want), (len(lines), len(want))
diff = [(a, b) for a, b in zip(want, lines) if a != b]
assert diff == [(b'FullScreen=1', b'FullScreen=0')], diff
PY
ok=$?; check "$ok" "CR-only line ends: status $status, $(cat "$work/err")"

stage "One read"
# --- A save reads conf.ini once ---------------------------------------------
# The load reads it once, the save once more: the check after the save looks
# at the bytes it wrote. (The save's last look before the rename opens the
# file without reading it.)
if command -v strace >/dev/null; then
  once=$(fresh once)
  for args in "--set FullScreen=0" "--set FullScreen=0 --save"; do
    (cd / && strace -f -qq -o "$work/reads.log" -e trace=openat,read,close "$bin" --game-folder "$once" $args) 2>/dev/null
    reads=$(python3 "$here/strace_calls.py" reads "$work/reads.log" "$once/conf.ini")
    want=1; [ "${args%--save}" != "$args" ] && want=2
    [ "$reads" = "$want" ]; ok=$?
    check "$ok" "reads of conf.ini for '$args': $reads, want $want (load 1, save 1)"
  done
else
  echo "shared: strace is not installed: the count of reads skipped"
fi

stage "Long paths"
# --- A game folder at the system's path limit --------------------------------
# The folder's path is 4080 bytes, its name 200: Users/all.ini just fits
# under the limit of 4096 bytes, the temporary file's name beside conf.ini
# would not, taken relative to the folder it does, and the history folder's
# name keeps within 255 bytes. (The user's settings.ini is past the limit:
# no axes are assigned.)
# In a folder the player may not write into, the save writes in place after
# keeping the old bytes. A folder past the limit is refused at the start.
deep="$work/deep"; mkdir -p "$deep"
long_path=$(python3 - "$deep" <<'PY2'
import os, sys
path = sys.argv[1]
folder_length = 4080
while len(path) + 251 + 201 <= folder_length:
    path += '/' + 'd' * 250
rest = folder_length - len(path) - 201
if rest >= 2:
    path += '/' + 'e' * (rest - 1)
path += '/' + 'g' * (folder_length - len(path) - 1)
os.makedirs(path)
print(path)
PY2
)
cp -r "$examples/game/." "$long_path/"
run "$long_path" "${save[@]}"; status=$?
[ "$status" = 0 ] && cmp -s "$long_path/conf.ini" "$work/new.ini" && [ -z "$(strays "$long_path")" ]
ok=$?; check "$ok" "a folder at the path limit (${#long_path} bytes): status $status, $(head -c 200 "$work/err")"
if [ "$(id -u)" = 0 ]; then
  cp "$work/old.ini" "$long_path/conf.ini"
  chmod -R a+rX "$deep"
  saved_in_place_by_nobody "$long_path" "$work/deep-state"
  ok=$?; check "$ok" "closed folder at the path limit: status $status, $(head -c 200 "$work/err")"
fi
# One level deeper passes the limit: made step by step, relative to the folder above.
(cd "$long_path" && mkdir -p "$(printf 'p%.0s' $(seq 250))" && cd p* && cp -r "$examples/game/." .) \
  || fail "no folder past the path limit could be made"
(cd "$long_path" && cd p* && exec "$bin" --game-folder "$PWD" "${save[@]}") 2>"$work/err"; status=$?
[ "$status" = 64 ] && grep -q 'longer than the system allows' "$work/err" \
  && (cd "$long_path" && cd p* && cmp -s conf.ini "$work/old.ini")
ok=$?; check "$ok" "a folder past the path limit: status $status, $(head -c 200 "$work/err")"

stage "Memory"
# --- Peak memory of a load and a save of a 50 MB conf.ini --------------------
# Bounded by twice the file plus the program's start-up figure: the peak of
# its window starting on the sample folder under a private X server, as a
# player starts it. (A sanitizer build's memory is no measure: skipped there.)
peak() { # peak ARGS...: the program's peak resident memory in KiB
  (cd / && python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$bin" --game-folder "$@")
}
startup_peak() { # startup_peak FOLDER: the window's peak until it is shown, in KiB
  (cd / && python3 -c 'import resource, subprocess, sys, time
p = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
for _ in range(200):
    if subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid)],
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
        break
    time.sleep(0.05)
time.sleep(0.5)
p.terminate(); p.wait()
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$bin" --game-folder "$1")
}
if [ "$time_factor" != 1 ]; then
  echo "shared: a sanitizer build: peak memory not measured"
elif ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "shared: no Xvfb or xdotool: peak memory not measured"
else
  Xvfb -displayfd 1 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>/dev/null & xvfb=$!
  cleanups+=("kill $xvfb")
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  start_kb=$(DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb startup_peak "$(fresh memory-small)")
  mem=$(fresh memory)
  python3 - "$mem/conf.ini" <<'PY2'
import sys
path = sys.argv[1]
parts = [open(path, 'rb').read()]
size, n = len(parts[0]), 0
while size < 50_000_000:
    chunk = b'[HotKey %d]\r\n' % n + b''.join(b'Key%03d=Cmd %06d\r\n' % (k, n * 100 + k) for k in range(100))
    parts.append(chunk); size += len(chunk); n += 1
open(path, 'wb').write(b''.join(parts))
PY2
  touch -d '1 minute ago' "$mem/conf.ini"
  size_kb=$(( $(stat -c %s "$mem/conf.ini") / 1024 ))
  load_kb=$(peak "$mem" --set FullScreen=0)
  save_kb=$(peak "$mem" "${save[@]}")
  bound_kb=$(( 2 * size_kb + start_kb ))
  echo "memory: start-up $start_kb KiB; 50 MB conf.ini: load $load_kb KiB, save $save_kb KiB; bound $bound_kb KiB" \
    | tee "$figures_dir/memory.txt"
  grep -q 'FullScreen=0' "$mem/conf.ini" && [ "$start_kb" -gt 0 ] \
    && [ "$load_kb" -le "$bound_kb" ] && [ "$save_kb" -le "$bound_kb" ]
  ok=$?; check "$ok" "peak memory over 2 x file + start-up: load $load_kb, save $save_kb, bound $bound_kb KiB"
  rm -f "$mem/conf.ini"
fi

stage "The old bytes"
# --- The old bytes and what each save wrote are kept, the newest 20 versions --
# The newest is what conf.ini holds now, the one before it what the last
# save replaced.
hist=$(fresh history)
loop=(); for _ in $(seq 12); do loop+=(--set FullScreen=0 --save --set FullScreen=1 --save); done
run "$hist" "${loop[@]}"; status=$?
kept=$(ls "$XDG_STATE_HOME"/halvane/history/history-*/ 2>/dev/null | wc -l)
[ "$status" = 0 ] && [ "$kept" = 20 ] \
  && cmp -s "$(ls -d "$XDG_STATE_HOME"/halvane/history/history-*/* | sort | tail -n1)" "$hist/conf.ini" \
  && cmp -s "$(ls -d "$XDG_STATE_HOME"/halvane/history/history-*/* | sort | tail -n2 | head -n1)" "$work/new.ini"
ok=$?; check "$ok" "history: status $status, $kept versions kept"

stage "Under pressure"
# --- The save under pressure: one row a case ---------------------------------
# Each row prepares a game folder, saves (or starts) and checks what the
# player would find: the file, the status, what was said.
saved_as_new() { cmp -s "$1/conf.ini" "$work/new.ini"; }
# A file with a second name: written in place, both names see the save.
row_hard_link() {
  local f; f=$(fresh hardlink); ln "$f/conf.ini" "$work/hardlink-other.ini"
  run "$f" "${save[@]}"; status=$?
  [ "$status" = 0 ] && saved_as_new "$f" && cmp -s "$work/hardlink-other.ini" "$work/new.ini"
}
# The game saves while the history copy is flushed (fsync slowed): the save
# looks again right before it writes in place, never tears the file, and
# keeps the game's change beside the player's.
row_game_saves_during_flush() {
  command -v strace >/dev/null || { echo "no strace: row skipped"; return 0; }
  local f state; f=$(fresh flushrace); ln "$f/conf.ini" "$work/flushrace-other.ini"
  state="$work/flushrace-state"; mkdir -p "$state"
  { cat "$work/old.ini"; printf '[DGen]\r\nSlowFire=1\r\n'; } > "$work/game.ini"
  ( for _ in $(seq 300); do ls "$state"/halvane/history/*/*.ini >/dev/null 2>&1 && break; sleep 0.02; done
    cat "$work/game.ini" > "$f/conf.ini" ) & local writer=$!
  (cd / && XDG_STATE_HOME="$state" strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=1500000 \
     "$bin" --game-folder "$f" "${save[@]}") 2>"$work/err"; status=$?
  wait "$writer"
  # The game's change and the player's both stay: the save, told the file
  # changed, applies its one key to the game's file.
  { cat "$work/new.ini"; printf '[DGen]\r\nSlowFire=1\r\n'; } > "$work/both.ini"
  [ "$status" = 0 ] && cmp -s "$f/conf.ini" "$work/both.ini" && cmp -s "$f/conf.ini" "$work/flushrace-other.ini"
}
# Killed between its write in place and the truncation: the next start says
# the last save was interrupted. (FullScreen=01 makes the new file shorter.)
row_interrupted_in_place() {
  command -v strace >/dev/null || { echo "no strace: row skipped"; return 0; }
  local f; f=$(fresh cut)
  sed -i 's/^FullScreen=1\r$/FullScreen=01\r/' "$f/conf.ini"  # (sed -i makes a new file: before the link)
  ln "$f/conf.ini" "$work/cut-other.ini"
  (cd / && strace -f -qq -o /dev/null -e trace=ftruncate -e inject=ftruncate:signal=KILL \
     "$bin" --game-folder "$f" "${save[@]}") 2>/dev/null
  run "$f" --dump >/dev/null; status=$?
  grep -q '^warning: Последняя запись "Conf.ini" была прервана' "$work/err"
}
# No history can be kept (the state folder is a file): the save says so.
row_history_unusable() {
  local f; f=$(fresh nohistory); echo file > "$work/state-file"
  (cd / && XDG_STATE_HOME="$work/state-file" "$bin" --game-folder "$f" "${save[@]}") 2>"$work/err"; status=$?
  [ "$status" = 0 ] && saved_as_new "$f" && grep -q '^warning: Предыдущая версия "Conf.ini" не будет сохранена' "$work/err"
}
# Neither HOME nor XDG_STATE_HOME: no history in a shared folder, said so.
row_no_home() {
  local f before after; f=$(fresh nohome)
  before=$(ls -d /tmp/halvane/history/nohome-*/* 2>/dev/null | wc -l)
  (cd / && env -u HOME -u XDG_STATE_HOME "$bin" --game-folder "$f" "${save[@]}") 2>"$work/err"; status=$?
  after=$(ls -d /tmp/halvane/history/nohome-*/* 2>/dev/null | wc -l)
  [ "$status" = 0 ] && saved_as_new "$f" && [ "$after" = "$before" ] && grep -q '^warning: Предыдущая версия' "$work/err"
}
# The game keeps conf.ini open for writing: the save says so within seconds
# and writes nothing.
row_game_holds_file_open() {
  local f started holder; f=$(fresh held)
  sleep 60 3>>"$f/conf.ini" & holder=$!
  started=$SECONDS
  run "$f" "${save[@]}"; status=$?
  kill "$holder"; wait "$holder" 2>/dev/null
  [ "$status" = 1 ] && [ $((SECONDS - started)) -lt $((20 * time_factor)) ] \
    && grep -q '^error: "Conf.ini" открыт для записи другой программой' "$work/err" && cmp -s "$f/conf.ini" "$work/old.ini"
}
rows=(row_hard_link row_game_saves_during_flush row_interrupted_in_place row_history_unusable row_no_home
      row_game_holds_file_open)
if [ "$(id -u)" = 0 ]; then
  # A file of another owner in a folder the player may write, no history:
  # neither written in place without its old bytes kept nor made the player's.
  row_owner_without_history() {
    local f; f=$(fresh owner); chmod 0777 "$f"; chmod 0666 "$f/conf.ini"; echo file > "$work/state-file"
    (cd / && XDG_STATE_HOME="$work/state-file" setpriv --reuid=65534 --regid=65534 --clear-groups \
       "$bin" --game-folder "$f" "${save[@]}") 2>"$work/err"; status=$?
    [ "$status" = 1 ] && [ "$(stat -c %U "$f/conf.ini")" = root ] && cmp -s "$f/conf.ini" "$work/old.ini"
  }
  rows+=(row_owner_without_history)
fi
for row in "${rows[@]}"; do
  "$row"; ok=$?; check "$ok" "$row: status ${status:-}, $(head -c 300 "$work/err" 2>/dev/null)"
done

finish shared "shared file: $cases cases, $survived with nothing lost (the game's writer racing a save 20 rounds, two copies saving at once $two_rounds rounds, saved as root, closed folder, ulimit -f, 65 MiB file, CR-only line ends, one read per save, folders at the path limit, peak memory of a 50 MB save, history, ${#rows[@]} cases of a save under pressure)"
