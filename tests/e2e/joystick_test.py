"""The page "Джойстики" through the real window: the axis list from the
user's settings.ini, the curves of [rts_joystick] in the editor and the chart,
the editor driven as a user would, and the curves written back on save."""

import re

import halvane_e2e as e2e

SQUARES = "0 1 4 9 16 25 36 49 64 81 100 0"
UNSET = " ".join(["-1"] * 12)
# The example user assigns X, Y, RZ (written with blanks around "=") and an
# inverted U, all on device 0: slots 0, 1, 5 and 6. Their curves, 1U missing:
CURVES = {"1X": SQUARES, "1Y": "5 12 22 32 42 52 62 72 82 92 100 3", "1RZ": "0 10 20 150 40 50 60 70 80 90 100 0"}


def row(text):
    return [int(t) for t in text.split()]


def points(values):
    return [[str(i + 1), v] for i, v in enumerate(values)]


class JoystickTest(e2e.TestCase):
    def run_on(self, actions, curves=CURVES, hot_keys=None):
        """Runs the program on a copy of the example game whose [rts_joystick]
        holds the given curve keys instead of its own (and whose user's
        [HotKey move] holds hot_keys, when given). Gives the run and the curve
        keys of conf.ini after it."""
        conf = e2e.example_conf()
        conf = re.sub(rb"(?m)^1(?:X|Y|Z|RX|RY|RZ|U|V)[1-3]?=[^\r\n]*\r?\n", b"", conf)  # the example's own curves
        lines = b"".join(f"{k}={v}\r\n".encode() for k, v in curves.items())
        conf, found = re.subn(rb"\[rts_joystick\]\r?\n", lambda m: m.group(0) + lines, conf, count=1)
        self.assertEqual(found, 1, "the example has no [rts_joystick]")
        folder = e2e.scratch_game(self, conf)
        if hot_keys is not None:
            e2e.write_bytes(f"{folder}/Users/pilot/settings.ini", ("[HotKey move]\r\n" + hot_keys).encode())
        result = e2e.run(folder, *actions)
        after = e2e.read_bytes(f"{folder}/conf.ini").decode(e2e.CODEC)
        section = after.split("[rts_joystick]", 1)[1].split("\n[", 1)[0]
        return result, dict(re.findall(r"(?m)^(1\w+|FF)=(.*?)\r?$", section))

    def test_start(self):
        """The first axis in the editor and the chart."""
        r, _ = self.run_on(["--dump"])
        d = r.dump
        c = d["controls"]
        self.check("start: status", (r.status, r.errors), (0, []))
        self.check("start: Canal", (c["Canal"]["items"], c["Canal"]["index"]),
                   (["ailerons (X) на устройстве 0", "elevator (Y) на устройстве 0", "rudder (RZ) на устройстве 0",
                     "-power (U) на устройстве 0 (инверсно)"], 0))
        self.check("start: CurveTable", d["CurveTable"],
                   [row(SQUARES), row(CURVES["1Y"]), row(CURVES["1RZ"]), row(UNSET)])
        texts = [""] * 32
        texts[0], texts[1], texts[5] = SQUARES, CURVES["1Y"], CURVES["1RZ"]
        self.check("start: AxisCurveTexts", d["AxisCurveTexts"], texts)
        self.check("start: chart", (c["Graph"]["kind"], c["Graph"]["points"], c["Graph"]["max"]),
                   ("chart", points(row(SQUARES)[1:11]), 100))
        self.check("start: boxes", [c[f"XX{n}Num"]["text"] for n in range(12)], SQUARES.split())
        self.check("start: bars", [c[f"XX{n}"]["position"] for n in range(12)], [100 - v for v in row(SQUARES)])
        self.check("start: switches",
                   (c["MaxK"]["checked"], c["MaxK"]["enabled"], c["KL"]["index"], c["FF"]["checked"]),
                   (False, True, -1, True))
        self.check("start: joyUse", (c["joyUse"]["kind"], c["joyUse"]["text"], c["joyUse"]["hint"]),
                   ("check", "Использовать джойстик.", "joyUse"))

    def test_150_widens_the_range(self):
        r, _ = self.run_on(["--set", "Canal=2", "--dump"])
        c = r.dump["controls"]
        self.check("150: status", (r.status, r.errors), (0, []))
        self.check("150: range", (c["MaxK"]["checked"], c["XX3"]["max"], c["XX3Num"]["max"], c["Graph"]["max"]),
                   (True, 200, 200, 200))
        self.check("150: shown", (c["XX3Num"]["text"], c["XX3"]["position"], c["XX3Num"]["color"]),
                   ("150", 50, "#cc0c00"))

    def test_bar_moved_to_top(self):
        """Box, row, colour and chart follow a bar moved to its top end."""
        r, _ = self.run_on(["--set", "XX3=0", "--dump"])
        c = r.dump["controls"]
        self.check("bar: status", (r.status, r.errors), (0, []))
        self.check("bar: box and colour", (c["XX3Num"]["text"], c["XX3Num"]["color"]), ("100", "#fef202"))
        self.check("bar: row", r.dump["CurveTable"][0], [0, 1, 4, 100, 16, 25, 36, 49, 64, 81, 100, 0])
        self.check("bar: chart", c["Graph"]["points"][2], ["3", 100])

    def test_linearity_list(self):
        """Presets and the linearity list act on the selected axis."""
        r, _ = self.run_on(["--set", "Canal=1", "--set", "KL=3", "--dump"])
        self.check("KL: status", (r.status, r.errors), (0, []))
        self.check("KL: row", r.dump["CurveTable"][1], [5, 37, 44, 51, 58, 65, 72, 79, 86, 93, 100, 3])
        self.check("KL: shown", (r.dump["controls"]["KL"]["index"], r.dump["controls"]["KL"]["text"]),
                   (3, "Линейная кривая 30%"))

    def test_save(self):
        """The selected axis from the editor, the others from the table; the
        axis whose curve the file lacks and nobody edited gets no line."""
        r, keys = self.run_on(["--click", "Btn2", "--save", "--dump"])
        self.check("save: status", (r.status, r.errors), (0, []))
        self.check("save: keys", keys, {"FF": "1", "1X": "0 10 20 30 40 50 60 70 80 90 100 0", "1Y": CURVES["1Y"],
                                        "1RZ": CURVES["1RZ"]})
        self.check("save: AxisCurveTexts", r.dump["AxisCurveTexts"][6], "")

    def test_no_axis_assigned(self):
        """The editor is disabled and the save writes FF only."""
        r, keys = self.run_on(["--set", "XX1=5", "--save", "--dump"], hot_keys="")
        c = r.dump["controls"]
        self.check("empty: status", (r.status, r.errors), (1, ["error: XX1 is disabled."]))
        self.check("empty: editor", (c["Canal"]["items"], c["XX1"]["enabled"], c["XX1Num"]["enabled"],
                                     c["KL"]["enabled"], c["MaxK"]["enabled"], c["FF"]["enabled"]),
                   ([], False, False, False, False, True))
        self.check("empty: CurveTable", r.dump["CurveTable"], [])
        self.check("empty: keys", keys, {"FF": "1", **CURVES})

    def test_comma_stops_nothing_but_its_line(self):
        """The load goes on: the first axis is shown, the line is kept as it is."""
        r, _ = self.run_on(["--dump"], curves={"1X": "0 1,4 9"})
        c = r.dump["controls"]
        self.check("comma: status", (r.status, r.errors), (0, []))
        self.check("comma: list", (len(c["Canal"]["items"]), c["Canal"]["index"], c["XX1"]["enabled"]),
                   (4, 0, True))
        self.check("comma: the axis' hint holds the line", "1X=0 1,4 9" in c["Canal"]["itemHints"][0], True)


if __name__ == "__main__":
    e2e.main()
