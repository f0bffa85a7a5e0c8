#!/usr/bin/env bash
# Fails, naming the packages, when a build uses a Debian package that a fresh
# Debian 12 machine would not have after scripts/install-deps.sh:
#
#   scripts/check-packages.sh BUILD_DIR      (BUILD_DIR: a finished Ninja build)
#
# A package is used when the build reads one of its files: the files a
# configure of the same source opens (traced with strace in a scratch folder
# under /tmp, with BUILD_DIR's HALVANE_* options), the headers the compiler and
# moc read (BUILD_DIR's dependency files) and the libraries and programs its
# link and rule lines name. It is brought when it is in the install list, in the
# recursive Depends/Pre-Depends of the list (not Recommends: the install uses
# --no-install-recommends), or of priority required/important.
#
# Not uses: the .pc files pkg-config scans, locale data, and CMake files that
# are only reached through include(... OPTIONAL) (GoogleTest's config probes
# for GMock's targets that way).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -ne 1 ] || [ ! -f "$1/build.ninja" ]; then
  echo "usage: $0 BUILD_DIR (a folder configured with -G Ninja and built)" >&2
  exit 64
fi
build="$(cd "$1" && pwd)"
for tool in strace ninja cmake dpkg apt-cache python3; do
  command -v "$tool" >/dev/null || { echo "check-packages: needs $tool (scripts/install-deps.sh)" >&2; exit 1; }
done
# shellcheck source=install-deps.sh
. "$root/scripts/install-deps.sh"   # defines packages=(...) and installs nothing

work="$(mktemp -d /tmp/halvane-check-packages.XXXXXX)"
trap 'rm -rf "$work"' EXIT

# 1. The configure: every file it opens, and the CMake trace that tells which
#    CMake files were reached only through an optional include.
options=()
while IFS= read -r line; do
  options+=("-D$line")
done < <(sed -n -E 's/^(HALVANE_[A-Z]+|CMAKE_BUILD_TYPE|CMAKE_C_COMPILER|CMAKE_CXX_COMPILER):[A-Z]+=/\1=/p' "$build/CMakeCache.txt")
if ! strace -f -qq -e trace=open,openat -o "$work/opens" \
    cmake -S "$root" -B "$work/configure" -G Ninja "${options[@]}" \
    --trace-expand --trace-format=json-v1 --trace-redirect="$work/trace.json" >"$work/configure.log" 2>&1; then
  cat "$work/configure.log" >&2
  echo "check-packages: the configure failed (above)" >&2
  exit 1
fi

# 2. The build: headers from Ninja's dependency log and the depfiles that are
#    not in it (moc's), libraries and programs from the link and rule lines.
#    CMake files in the depfiles are the configure's (autogen lists them all):
#    only the trace above knows which of them were probes.
ninja -C "$build" -t deps 2>/dev/null | sed -n 's/^    //p' > "$work/headers"
find "$build" -name '*.d' -type f -exec cat {} + 2>/dev/null | tr ' \\' '\n\n' >> "$work/headers"
grep -hE '^\s*(LINK_LIBRARIES|LINK_FLAGS|COMMAND) = ' "$build/build.ninja" > "$work/lines" || true
cat "$build/CMakeFiles/rules.ninja" >> "$work/lines"

python3 - "$work" "${packages[@]}" <<'PY'
import json, os, re, subprocess, sys

work, install_list = sys.argv[1], sys.argv[2:]

def optional_only_files(trace_path):
    """CMake files every one of whose commands ran under an include(... OPTIONAL)."""
    # A command at frame g was reached through the last command run at frame g-1.
    last_at = {}       # frame -> (record, optional)
    optional_in, required_in = set(), set()
    with open(trace_path) as trace:
        next(trace)  # the version line
        for line in trace:
            rec = json.loads(line)
            frame = rec["global_frame"]
            optional = False
            if frame > 1 and frame - 1 in last_at:
                caller, caller_optional = last_at[frame - 1]
                optional = caller_optional or (
                    caller["cmd"].lower() == "include" and "OPTIONAL" in caller["args"][1:])
            for deeper in [f for f in last_at if f > frame]:
                del last_at[deeper]
            last_at[frame] = (rec, optional)
            (optional_in if optional else required_in).add(rec["file"])
    return optional_in - required_in

def configure_files():
    files = set()
    opened = re.compile(r'open(?:at)?\((?:AT_FDCWD, )?"([^"]+)".*\) = \d+$')
    with open(os.path.join(work, "opens")) as opens:
        for line in opens:
            m = opened.search(line.rstrip())
            if m:
                files.add(m.group(1))
    probes = optional_only_files(os.path.join(work, "trace.json"))
    return {f for f in files
            if f not in probes
            and "/pkgconfig/" not in f
            and not f.startswith(("/usr/lib/locale/", "/usr/share/locale/", "/usr/share/i18n/"))}

def build_files():
    files = set()
    with open(os.path.join(work, "headers")) as headers:
        files.update(h.strip().rstrip(":") for h in headers if not h.strip().endswith(".cmake"))
    with open(os.path.join(work, "lines")) as lines:
        for line in lines:
            files.update(re.findall(r'(/usr/[^\s:;"\'$]+)', line))
    return {f for f in files if f.startswith("/")}

used_files = set()
for f in configure_files() | build_files():
    if os.path.isfile(f):
        used_files.add(f)
        used_files.add(os.path.realpath(f))

# Owners of the files: "pkg[:arch][, pkg2]: /path"; files of no package do not count.
owners = {}
paths = sorted(used_files)
for i in range(0, len(paths), 500):
    out = subprocess.run(["dpkg", "-S", *paths[i:i + 500]], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if line.startswith("diversion ") or ": " not in line:
            continue
        names, path = line.split(": ", 1)
        owners.setdefault(path, set()).update(n.strip().split(":")[0] for n in names.split(","))

# What a fresh machine has after the install step.
depends = subprocess.run(
    ["apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests", "--no-conflicts",
     "--no-breaks", "--no-replaces", "--no-enhances", *install_list],
    capture_output=True, text=True)
if depends.returncode != 0:
    sys.exit(f"check-packages: apt-cache depends failed on the install list:\n{depends.stderr}")
closure = depends.stdout
brought = {line.split(":")[0] for line in closure.splitlines() if line and not line[0].isspace()}
brought |= set(install_list)
base = subprocess.run(["dpkg-query", "-W", "-f=${Package} ${Priority}\n"],
                      capture_output=True, text=True, check=True).stdout
brought |= {p for p, _, prio in (l.partition(" ") for l in base.splitlines()) if prio in ("required", "important")}

missing = {}
used = set()
for path, names in sorted(owners.items()):
    used |= names
    if not names & brought:
        for n in names:
            missing.setdefault(n, path)
if missing:
    print("check-packages: the build uses packages that scripts/install-deps.sh does not bring:", file=sys.stderr)
    for name, path in sorted(missing.items()):
        print(f"  {name} (for example {path})", file=sys.stderr)
    print("Add them to the list in scripts/install-deps.sh.", file=sys.stderr)
    sys.exit(1)
print(f"check-packages: all {len(used)} packages the build uses come with scripts/install-deps.sh")
PY
