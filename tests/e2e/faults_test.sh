#!/usr/bin/env bash
# Faults during a save of the real binary: an error injected into each open,
# read, write, flush and rename of the save (strace), a disk that is full, and the
# process killed at random moments of a loop of saves. Whatever happens,
# conf.ini is byte for byte the old file or the complete new one, a failed save
# says so ("Unable to write to <path>.", status 1), and no temporary file stays.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/reliability_support.sh"

syscall_faults=0 disk_faults=0 kills=0 survived=0
save=(--set FullScreen=0 --save)

# The old file, and the new one a save without faults makes of it.
ref=$(fresh reference)
cp "$ref/conf.ini" "$work/old.ini"
(cd / && "$bin" --game-folder "$ref" "${save[@]}") || fail "a save without faults fails"
cp "$ref/conf.ini" "$work/new.ini"
cmp -s "$work/old.ini" "$work/new.ini" && fail "the save changes nothing, so no fault could show"

# outcome NAME DIR STATUS KIND: checks what a faulty save left. KIND "read":
# a failed read, which the save may do without or report as its own error (or,
# in the check that follows a complete save, end the program).
outcome() {
  local name=$1 dir=$2 status=$3 kind=$4 ok=1 state=""
  if cmp -s "$dir/conf.ini" "$work/old.ini"; then state=old
  elif cmp -s "$dir/conf.ini" "$work/new.ini"; then state=new
  else fail "$name: conf.ini is neither the old nor the new file"; ok=0
  fi
  local left; left=$(strays "$dir")
  [ -z "$left" ] || { fail "$name: left behind: $left"; ok=0; }
  if [ "$status" = 2 ] && [ "$kind" = read ] && [ "$state" = new ]; then
    # The check after a complete save could not open the file it checks: it
    # ends the program as every failed check does.
    grep -qxF 'warning: Не найден "Conf.ini"' "$work/err" \
      || { fail "$name: status 2 without the check's warning: $(cat "$work/err")"; ok=0; }
  elif [ "$status" = 1 ] && [ "$kind" = read ]; then
    grep -q "^error: ." "$work/err" || { fail "$name: status 1 without an error: $(cat "$work/err")"; ok=0; }
  elif [ "$status" = 1 ]; then
    grep -qxF "error: Unable to write to $dir/conf.ini." "$work/err" \
      || { fail "$name: status 1 without the store's error: $(cat "$work/err")"; ok=0; }
  elif ! { [ "$status" = 0 ] && [ "$state" = new ] \
            && ! grep -qv '^warning: Предыдущая версия "Conf.ini" не будет сохранена' "$work/err"; }; then
    # Status 0: the save did without the failed call (a read it can spare,
    # or another way to the same whole file: a named temporary file, a
    # rewrite in place after keeping the old bytes), saying so when the
    # call was the one that kept the old bytes.
    fail "$name: status $status with conf.ini $state; stderr: $(cat "$work/err")"; ok=0
  fi
  [ "$ok" = 1 ] && { pass; survived=$((survived+1)); }
}

# --- Errors injected into the save's system calls --------------------------
declare -A errnos=([openat]="EACCES EIO ENOSPC" [read]="EIO" [write]="ENOSPC EIO EDQUOT EFBIG"
                   [fsync]="EIO ENOSPC" [linkat]="EIO ENOSPC" [renameat]="EIO EACCES ENOSPC"
                   [renameat2]="EIO EACCES ENOSPC")
traced_calls=openat,read,write,fsync,linkat,renameat,renameat2
# Every traced run starts with an empty history: a save reads the newest
# version kept (not to keep the same bytes twice), so an earlier run's
# versions would shift the count of calls the injections go by.
no_history() { rm -rf "$XDG_STATE_HOME"; }
strace_opts=(-f -qq -y)
strace --seccomp-bpf -f -qq -o /dev/null -e trace=none true 2>/dev/null && strace_opts+=(--seccomp-bpf)

if ! command -v strace >/dev/null; then
  echo "faults: strace is not installed: injected system-call errors skipped"
else
  # Which calls are the save's: a run that only loads against one that saves.
  traced=$(fresh traced)
  no_history
  (cd / && strace "${strace_opts[@]}" -o "$work/load.log" -e trace=$traced_calls \
     "$bin" --game-folder "$traced" --set FullScreen=0) 2>/dev/null
  traced=$(fresh traced)
  no_history
  (cd / && strace "${strace_opts[@]}" -o "$work/save.log" -e trace=$traced_calls \
     "$bin" --game-folder "$traced" "${save[@]}") 2>/dev/null
  python3 "$here/strace_calls.py" plan "$work/load.log" "$work/save.log" "$traced" > "$work/plan"
  for s in openat read write fsync; do
    grep -q "^$s " "$work/plan" || fail "no $s found in the save: $(cat "$work/plan")"
  done
  # The rename: an exchange of names where the kernel has it, else a rename.
  grep -qE "^renameat2? " "$work/plan" || fail "no renameat or renameat2 found in the save: $(cat "$work/plan")"

  while read -r syscall n kind ident; do
    for err in ${errnos[$syscall]}; do
      name="$syscall #$n ($kind) fails with $err"
      d=$(fresh injected)
      no_history
      (cd / && strace "${strace_opts[@]}" -o "$work/inject.log" -e trace="$syscall" \
         -e inject="$syscall":error="$err":when="$n" "$bin" --game-folder "$d" "${save[@]}") 2>"$work/err"
      status=$?
      if ! python3 "$here/strace_calls.py" hit "$work/inject.log" "$syscall" "$ident" "$d"; then
        fail "$name: the error did not land on the save's call"; continue
      fi
      syscall_faults=$((syscall_faults+1))
      outcome "$name" "$d" "$status" "$kind"
    done
  done < "$work/plan"
fi

# --- A full disk: a tiny tmpfs ---------------------------------------------
mnt="$work/tmpfs"
mkdir -p "$mnt"
if mount -t tmpfs -o size=64k halvane-full "$mnt" 2>/dev/null; then
  cleanups+=("umount '$mnt'")
  disk_case() { # disk_case NAME: saves into $mnt/g, which must fail
    disk_faults=$((disk_faults+1))
    cp "$mnt/g/conf.ini" "$work/old.ini"
    (cd / && "$bin" --game-folder "$mnt/g" "${save[@]}") 2>"$work/err"
    outcome "$1" "$mnt/g" $? write
  }
  # Room for conf.ini once but not for its new copy beside it.
  mkdir "$mnt/g"; cp -r "$examples/game/." "$mnt/g/"
  { cat "$examples/game/conf.ini"; printf '[Notes]\r\n'
    for i in $(seq 700); do printf '; note %04d about a setting of the game\r\n' "$i"; done
  } > "$mnt/g/conf.ini"
  disk_case "full disk: no room for the new copy"
  # Every block taken.
  rm -rf "$mnt/g"; mkdir "$mnt/g"; cp -r "$examples/game/." "$mnt/g/"
  dd if=/dev/zero of="$mnt/filler" bs=1k 2>/dev/null
  disk_case "full disk: not a block left"
  # Room again: the same save now succeeds, so the failures above were the disk's.
  rm -f "$mnt/filler"
  cp "$examples/game/conf.ini" "$work/old.ini"
  (cd / && "$bin" --game-folder "$mnt/g" "${save[@]}") 2>"$work/err"
  status=$?
  if [ "$status" = 0 ] && cmp -s "$mnt/g/conf.ini" "$work/new.ini" && [ -z "$(strays "$mnt/g")" ]; then pass
  else fail "save after freeing the disk: status $status, $(cat "$work/err")"; fi
  cp "$ref/conf.ini" "$work/old.ini"
else
  echo "faults: a tmpfs cannot be mounted here (needs root and CAP_SYS_ADMIN): full-disk cases skipped"
fi

# --- Killed at a random moment of a loop of saves --------------------------
# Every state the loop passes through: the old file, saved with the box
# cleared, saved with it set again.
cp "$work/new.ini" "$work/new0.ini"
loop_dir=$(fresh loop)
cp "$work/new0.ini" "$loop_dir/conf.ini"
(cd / && "$bin" --game-folder "$loop_dir" --set FullScreen=1 --save) || fail "a save of the box set fails"
cp "$loop_dir/conf.ini" "$work/new1.ini"

loop=()
for _ in $(seq 20); do loop+=(--set FullScreen=0 --save --set FullScreen=1 --save); done
cp "$work/old.ini" "$loop_dir/conf.ini"
start=$(date +%s%N)
(cd / && "$bin" --game-folder "$loop_dir" "${loop[@]}") || fail "the loop of saves fails without a kill"
span_ms=$(( ($(date +%s%N) - start) / 1000000 + 1 ))

for round in $(seq 50); do
  (cd / && exec "$bin" --game-folder "$loop_dir" "${loop[@]}") 2>/dev/null &
  pid=$!
  delay_ms=$(( (RANDOM * 32768 + RANDOM) % span_ms ))
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  kills=$((kills+1))
  if cmp -s "$loop_dir/conf.ini" "$work/old.ini" || cmp -s "$loop_dir/conf.ini" "$work/new0.ini" \
     || cmp -s "$loop_dir/conf.ini" "$work/new1.ini"; then
    pass; survived=$((survived+1))
  else
    fail "kill $round after ${delay_ms} ms: conf.ini is none of the saved states"
    cp "$loop_dir/conf.ini" "$work/torn-$round.ini"
  fi
done
# A killed save cannot clean up after itself: the next save removes what it left.
(cd / && "$bin" --game-folder "$loop_dir" "${save[@]}") 2>"$work/err" || fail "save after the kills: $(cat "$work/err")"
left=$(strays "$loop_dir")
if [ -z "$left" ]; then pass; else fail "temporary files of killed saves stay: $left"; fi

total=$((syscall_faults + disk_faults + kills))
finish faults "faults: $total injected, $survived survived ($syscall_faults system-call errors, $disk_faults full-disk saves, $kills kills during saves)"
