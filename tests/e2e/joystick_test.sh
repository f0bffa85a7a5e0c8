#!/bin/bash
# The page "Джойстики" through the real window: the axis list from the user's
# settings.ini, the curves of [rts_joystick] in the editor and the chart, the
# editor driven as a user would, and the curves written back on save.
set -euo pipefail
: "${HALVANE_BIN:?}" "${HALVANE_EXAMPLES_DIR:?}"

exec python3 - "$HALVANE_BIN" "$HALVANE_EXAMPLES_DIR/game" <<'PYTHON'
import json, re, shutil, subprocess, sys, tempfile

BIN, EXAMPLE = sys.argv[1], sys.argv[2]
failures = []

SQUARES = "0 1 4 9 16 25 36 49 64 81 100 0"
UNSET = " ".join(["-1"] * 12)
# The example user assigns X, Y, RZ (written with blanks around "=") and an
# inverted U, all on device 0: slots 0, 1, 5 and 6. Their curves, 1U missing:
CURVES = {"1X": SQUARES, "1Y": "5 12 22 32 42 52 62 72 82 92 100 3", "1RZ": "0 10 20 150 40 50 60 70 80 90 100 0"}


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


def run(args, curves=CURVES, hot_keys=None):
    """Runs the program on a copy of the example game whose [rts_joystick]
    holds the given curve keys instead of its own (and whose user's [HotKey move] holds hot_keys,
    when given). Returns exit status, stderr lines, the last dump and the
    curve keys of conf.ini after the run."""
    with tempfile.TemporaryDirectory() as tmp:
        game = f"{tmp}/game"
        shutil.copytree(EXAMPLE, game)
        with open(f"{game}/conf.ini", "rb") as f:
            conf = f.read()
        conf = re.sub(rb"(?m)^1(?:X|Y|Z|RX|RY|RZ|U|V)[1-3]?=[^\r\n]*\r?\n", b"", conf)  # the example's own curves
        lines = b"".join(f"{k}={v}\r\n".encode() for k, v in curves.items())
        conf, found = re.subn(rb"\[rts_joystick\]\r?\n", lambda m: m.group(0) + lines, conf, count=1)
        assert found == 1, "the example has no [rts_joystick]"
        with open(f"{game}/conf.ini", "wb") as f:
            f.write(conf)
        if hot_keys is not None:
            with open(f"{game}/Users/pilot/settings.ini", "w") as f:
                f.write("[HotKey move]\r\n" + hot_keys)
        p = subprocess.run([BIN, "--game-folder", game, *args], capture_output=True, timeout=60)
        with open(f"{game}/conf.ini", "rb") as f:
            after = f.read().decode("cp1251")
    dumps = [json.loads(line) for line in p.stdout.decode().splitlines() if line.startswith("{")]
    section = after.split("[rts_joystick]", 1)[1].split("\n[", 1)[0]
    keys = dict(re.findall(r"(?m)^(1\w+|FF)=(.*?)\r?$", section))
    return p.returncode, p.stderr.decode().splitlines(), dumps[-1] if dumps else None, keys


def row(text):
    return [int(t) for t in text.split()]


def points(values):
    return [[str(i + 1), v] for i, v in enumerate(values)]


# Start: the first axis in the editor and the chart.
rc, err, d, keys = run(["--dump"])
check("start: status", (rc, err), (0, []))
c = d["controls"]
check("start: Canal", (c["Canal"]["items"], c["Canal"]["index"]),
      (["ailerons (X) на устройстве 0", "elevator (Y) на устройстве 0", "rudder (RZ) на устройстве 0",
        "-power (U) на устройстве 0 (инверсно)"], 0))
check("start: CurveTable", d["CurveTable"], [row(SQUARES), row(CURVES["1Y"]), row(CURVES["1RZ"]), row(UNSET)])
texts = [""] * 32
texts[0], texts[1], texts[5] = SQUARES, CURVES["1Y"], CURVES["1RZ"]
check("start: AxisCurveTexts", d["AxisCurveTexts"], texts)
check("start: chart", (c["Graph"]["kind"], c["Graph"]["points"], c["Graph"]["max"]),
      ("chart", points(row(SQUARES)[1:11]), 100))
check("start: boxes", [c[f"XX{n}Num"]["text"] for n in range(12)], SQUARES.split())
check("start: bars", [c[f"XX{n}"]["position"] for n in range(12)], [100 - v for v in row(SQUARES)])
check("start: switches", (c["MaxK"]["checked"], c["MaxK"]["enabled"], c["KL"]["index"], c["FF"]["checked"]),
      (False, True, -1, True))
check("start: joyUse", (c["joyUse"]["kind"], c["joyUse"]["text"], c["joyUse"]["hint"]),
      ("check", "Использовать джойстик.", "joyUse"))

# A row holding 150 widens the range.
rc, err, d, _ = run(["--set", "Canal=2", "--dump"])
c = d["controls"]
check("150: status", (rc, err), (0, []))
check("150: range", (c["MaxK"]["checked"], c["XX3"]["max"], c["XX3Num"]["max"], c["Graph"]["max"]),
      (True, 200, 200, 200))
check("150: shown", (c["XX3Num"]["text"], c["XX3"]["position"], c["XX3Num"]["color"]), ("150", 50, "#cc0c00"))

# A bar moved to its top end: box, row, colour and chart follow.
rc, err, d, _ = run(["--set", "XX3=0", "--dump"])
c = d["controls"]
check("bar: status", (rc, err), (0, []))
check("bar: box and colour", (c["XX3Num"]["text"], c["XX3Num"]["color"]), ("100", "#fef202"))
check("bar: row", d["CurveTable"][0], [0, 1, 4, 100, 16, 25, 36, 49, 64, 81, 100, 0])
check("bar: chart", c["Graph"]["points"][2], ["3", 100])

# Presets and the linearity list act on the selected axis.
rc, err, d, _ = run(["--set", "Canal=1", "--set", "KL=3", "--dump"])
check("KL: status", (rc, err), (0, []))
check("KL: row", d["CurveTable"][1], [5, 37, 44, 51, 58, 65, 72, 79, 86, 93, 100, 3])
check("KL: shown", (d["controls"]["KL"]["index"], d["controls"]["KL"]["text"]), (3, "Линейная кривая 30%"))

# Save: the selected axis from the editor, the others from the table, the
# unset row as twelve -1.
rc, err, d, keys = run(["--click", "Btn2", "--save", "--dump"])
check("save: status", (rc, err), (0, []))
check("save: keys", keys, {"FF": "1", "1X": "0 10 20 30 40 50 60 70 80 90 100 0", "1Y": CURVES["1Y"],
                           "1RZ": CURVES["1RZ"], "1U": UNSET})
check("save: AxisCurveTexts", d["AxisCurveTexts"][6], UNSET)

# No axis assigned: the editor is disabled and the save writes FF only.
rc, err, d, keys = run(["--set", "XX1=5", "--save", "--dump"], hot_keys="")
c = d["controls"]
check("empty: status", (rc, err), (1, ["error: XX1 is disabled."]))
check("empty: editor", (c["Canal"]["items"], c["XX1"]["enabled"], c["XX1Num"]["enabled"],
                        c["KL"]["enabled"], c["MaxK"]["enabled"], c["FF"]["enabled"]),
      ([], False, False, False, False, True))
check("empty: CurveTable", d["CurveTable"], [])
check("empty: keys", keys, {"FF": "1", **CURVES})

# A curve number with a comma stops the load pass; the list stays without a
# selection and the editor disabled.
rc, err, d, _ = run(["--dump"], curves={"1X": "0 1,4 9"})
c = d["controls"]
check("comma: status", (rc, err), (1, ["error: '1,4' is not a valid integer value."]))
check("comma: list", (len(c["Canal"]["items"]), c["Canal"]["index"], c["XX1"]["enabled"]), (4, -1, False))

if failures:
    print("\n".join(failures))
    sys.exit(1)
PYTHON
