#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one
# for SECONDS (default 30). Every fuzz/fuzz_<name>.cpp that has a seed folder
# fuzz/corpus/<name>/ is run, on a copy of that folder plus the .ini files of
# examples/ and of the players' samples ($HALVANE_SAMPLES_DIR). Prints the
# executions per target (also into build-fuzz/fuzz-summary.txt) and fails when
# a target finds a crash, a hang or a leak; the input is kept in
# build-fuzz/artifacts/.
#
# Longer runs: scripts/fuzz-short.sh 3600, or run one binary by hand:
#   build-fuzz/fuzz/fuzz_store -max_total_time=3600 fuzz/corpus/store
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
build="$root/build-fuzz"
samples="${HALVANE_SAMPLES_DIR:-$root/../shared/samples/real}"

targets=()
for src in "$root"/fuzz/fuzz_*.cpp; do
  name="$(basename "$src" .cpp)"
  [ -d "$root/fuzz/corpus/${name#fuzz_}" ] && targets+=("$name")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz-short: no fuzz target with a seed folder" >&2
  exit 1
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DHALVANE_FUZZ=ON -DHALVANE_TESTS=OFF -DHALVANE_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds" "$build/artifacts"
for folder in "$root/examples" "$samples"; do
  [ -d "$folder" ] || continue
  find "$folder" -type f -iname '*.ini' -print0 | while IFS= read -r -d '' file; do
    cp "$file" "$work/seeds/$(printf '%s' "$file" | md5sum | cut -c1-12).ini"
  done
done

summary="$build/fuzz-summary.txt"
: > "$summary"
failed=0
for name in "${targets[@]}"; do
  corpus="$work/corpus-$name"
  cp -r "$root/fuzz/corpus/${name#fuzz_}" "$corpus"
  log="$build/$name.log"
  status=0
  "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$corpus" "$work/seeds" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  if [ "$status" -eq 0 ]; then
    line="$name: ${runs:-0} executions in ${seconds} s, no failure"
  else
    line="$name: FAILED (exit $status) after ${runs:-?} executions, see $log"
    failed=1
  fi
  echo "$line" | tee -a "$summary"
done
exit "$failed"
