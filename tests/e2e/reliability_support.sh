# Shared by the reliability tests (sourced, not run): scratch game folders,
# pass/fail counting and the summary line kept for docs/reliability.md.

bin="${HALVANE_BIN:?HALVANE_BIN must name the halvane binary}"
examples="${HALVANE_EXAMPLES_DIR:?HALVANE_EXAMPLES_DIR must name the examples folder}"
# The binary sits at the top of its build folder; the figures go next to it.
build_dir="$(cd "$(dirname "$bin")" && pwd)"
figures_dir="$build_dir/reliability"
mkdir -p "$figures_dir"

work="$(mktemp -d /tmp/halvane-rely.XXXXXX)"
# Saves keep earlier versions of conf.ini in the user's state folder: a private one.
export XDG_STATE_HOME="$work/state"
cleanups=()
cleanup() {
  local step
  for step in "${cleanups[@]}"; do eval "$step" 2>/dev/null; done
  chattr -R -i "$work" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

passed=0
failures=0
pass() { passed=$((passed+1)); }
fail() { echo "FAIL $*"; failures=$((failures+1)); }

# A sanitizer build runs several times slower (the 50 MB folder, all
# allocations, about four and a half times): time limits stretch with it.
time_factor=1
if grep -qs '^HALVANE_SANITIZE:BOOL=ON' "$build_dir/CMakeCache.txt"; then
  time_factor=6
fi

# fresh NAME: a copy of the sample game folder, printed as its path.
fresh() {
  local d="$work/$1"
  rm -rf "$d"; mkdir -p "$d"; cp -r "$examples/game/." "$d/"
  echo "$d"
}

# Files of the folder that are not part of the game (a leftover temporary).
strays() {
  find "$1" -maxdepth 1 -name 'conf.ini?*' -printf '%f\n' 2>/dev/null
}

# finish LABEL TEXT: prints the script's result line, keeps the summary line
# TEXT for the figures, and gives the script's exit status.
finish() {
  echo "$2" | tee "$figures_dir/$1.txt"
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
}
