#!/bin/bash
# The video pages through the real program: a save with nothing changed on
# screen alters only the lines the pages normalise, a user's edits change
# only their own lines, and a read-only conf.ini is reported and left alone.
set -euo pipefail
: "${HALVANE_BIN:?}" "${HALVANE_EXAMPLES_DIR:?}" "${HALVANE_SAMPLES_DIR:?}"

exec python3 - "$HALVANE_BIN" "$HALVANE_EXAMPLES_DIR/game" "$HALVANE_SAMPLES_DIR" <<'PYTHON'
import atexit, json, os, shutil, stat, subprocess, sys, tempfile

BIN, EXAMPLE, SAMPLES = sys.argv[1:4]
# Sections the video pages write, and those other pages write (not judged here).
VIDEO = {"window", "render_opengl"}
OTHER_PAGES = {"net", "game", "sound", "rts", "dgen", "rts_joystick"}
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}:\n  got      {got!r}\n  expected {expected!r}")


def scratch_game(conf_bytes):
    folder = tempfile.mkdtemp(prefix="video-pages-")
    atexit.register(shutil.rmtree, folder, True)
    shutil.copytree(EXAMPLE, folder, dirs_exist_ok=True)
    with open(os.path.join(folder, "conf.ini"), "wb") as f:
        f.write(conf_bytes)
    return folder


def run(folder, *actions):
    p = subprocess.run([BIN, "--game-folder", folder, *actions], capture_output=True)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def sections(data):
    """[(lower-case name or None for the lines before the first header, [raw lines])]"""
    out = [(None, [])]
    for line in data.splitlines(keepends=True):
        s = line.strip()
        if s.startswith(b"[") and s.endswith(b"]"):
            out.append((s[1:-1].decode("cp1251").lower(), []))
        out[-1][1].append(line)
    return out


def changed_lines(name, before, after):
    """Lines of the video sections that changed, as (old, new); other pages'
    sections are skipped, every other section must stay byte for byte."""
    changes = []
    old_sections, new_sections = sections(before), sections(after)
    check(f"{name}: sections kept in place", [s for s, _ in new_sections[:len(old_sections)]],
          [s for s, _ in old_sections])
    for (section, old), (_, new) in zip(old_sections, new_sections):
        if section in OTHER_PAGES:
            continue
        if section not in VIDEO:
            check(f"{name}: section [{section}] untouched", new, old)
            continue
        if len(old) != len(new):
            failures.append(f"{name}: [{section}] went from {len(old)} to {len(new)} lines")
            continue
        for o, n in zip(old, new):
            if o != n:
                if o.endswith(b"\r\n") != n.endswith(b"\r\n"):
                    failures.append(f"{name}: line ending changed in {o!r}")
                changes.append((o.rstrip(b"\r\n").decode("cp1251"), n.rstrip(b"\r\n").decode("cp1251")))
    return changes


def read(path):
    with open(path, "rb") as f:
        return f.read()


example = read(os.path.join(EXAMPLE, "conf.ini"))
# A player's file from the wild: it opens with comment lines, so the game's
# header goes in front for the verification to accept the folder.
raven = b"[il2]\r\n" + read(os.path.join(SAMPLES, "raven-dotfiles-2024", "conf.ini"))
sturmovik = read(os.path.join(SAMPLES, "open-sturmovik", "conf.ini"))

round_trips = [
    # name, conf.ini, actions before the save, expected changes in the video sections
    ("example, nothing changed", example, [], []),
    ("LF file with blank lines and LandGeom 3 (no item: kept)", sturmovik, [], []),
    ("resolution the list does not offer", raven, [],
     [("width=2560", "width=1280"), ("height=1440", "height=1024")]),
    ("user edits", example,
     ["--set", "width=0", "--set", "DepthBits=0", "--click", "DisableAPIExtensions", "--set", "Sky=0",
      "--set", "VideoSetupId=0"],
     [("width=1280", "width=640"), ("DepthBits=24", "DepthBits=16"),
      ("TexFlags.DisableAPIExtensions=0", "TexFlags.DisableAPIExtensions=1"), ("Sky=2", "Sky=1"),
      ("VideoSetupId=17", "VideoSetupId=0")]),
]
for name, conf, actions, expected in round_trips:
    folder = scratch_game(conf)
    rc, _, err = run(folder, *actions, "--save")
    check(f"{name}: exit status and messages", (rc, err), (0, ""))
    check(f"{name}: changed lines", changed_lines(name, conf, read(os.path.join(folder, "conf.ini"))), expected)

# A read-only conf.ini: the error, nothing written, the listing as it was.
folder = scratch_game(example)
conf_path = os.path.join(folder, "conf.ini")
os.chmod(conf_path, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
rc, out, err = run(folder, "--dump", "--set", "FullScreen=0", "--save", "--dump")
check("read-only: exit status", rc, 1)
check("read-only: message", err.splitlines(), [f"error: Unable to write to {conf_path}."])
check("read-only: file", read(conf_path), example)
dumps = [json.loads(line) for line in out.splitlines()]
check("read-only: listing", len(dumps) == 2 and len(dumps[0]["listing"]) > 100 and
      dumps[1]["listing"] == dumps[0]["listing"], True)

for f in failures:
    print("FAIL", f)
sys.exit(1 if failures else 0)
PYTHON
