#!/usr/bin/env bash
# Copies the reliability figures of the last test run (written by
# scripts/reliability-figures.sh at the end of scripts/test-all.sh into
# BUILD_DIR/reliability/figures.md) into docs/reliability.md and the README's
# reliability section. The test command never does this itself: run it on
# purpose, after a full run, and commit the result.
#
#   scripts/update-figures.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
figures="${1:-$root/build}/reliability/figures.md"
if [ ! -s "$figures" ]; then
  echo "update-figures: no $figures; run scripts/test-all.sh first" >&2
  exit 1
fi
cp "$figures" "$root/docs/reliability.md"
python3 - "$root/README.md" "$figures" <<'PY'
import sys
readme, figures = sys.argv[1], sys.argv[2]
begin, end = "<!-- reliability:begin -->", "<!-- reliability:end -->"
text = open(readme, encoding="utf-8").read()
if begin not in text or end not in text:
    sys.exit(f"update-figures: {readme} has no {begin} ... {end} section")
body = open(figures, encoding="utf-8").read().split("\n", 2)[2].strip()  # without its heading
head, rest = text.split(begin, 1)
tail = rest.split(end, 1)[1]
open(readme, "w", encoding="utf-8").write(head + begin + "\n" + body + "\n" + end + tail)
PY
echo "update-figures: docs/reliability.md and README.md now hold $figures"
