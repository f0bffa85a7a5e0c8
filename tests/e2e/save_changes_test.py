"""A save writes exactly what the player changed, through the real binary:
one edit of each binding kind, a curve point, values the lists cannot match
(a keyword in another letter case, a screen size no list offers) kept and
then changed, keys the file lacks left alone and then set, a key-table
edit. Every other line of conf.ini stays byte for byte."""

import os

import halvane_e2e as e2e


def quirky_example():
    """The example's conf.ini with players' quirks: a keyword in lower case,
    a widescreen size, two keys missing, a curve line of thirteen numbers."""
    conf = e2e.example_conf()
    for old, new in [
        (b"AirIntensity=Medium\r\n", b"AirIntensity=high\r\n"),
        (b"width=1280\r\n", b"width=2560\r\n"),
        (b"height=1024\r\n", b"height=1440\r\n"),
        (b"HakenAllowed=1\r\n", b""),
        (b"ProcessAffinityMask=3\r\n", b""),
        (b"1X=0 10 20 30 40 50 60 70 80 90 100 0\r\n", b"1X=0 10 20 30 40 50 60 70 80 90 100 0 0\r\n"),
    ]:
        assert old in conf, old
        conf = conf.replace(old, new, 1)
    return conf


CASES = [
    # name, actions, the lines removed (-) and added (+), sorted
    ("no edit", [], []),
    ("flag", ["--set", "Arcade=1"], ["+Arcade=1", "-Arcade=0"]),
    ("presence unticked", ["--set", "NoBadWeather=0"], ["-NoBadWeather=1"]),
    ("two values", ["--set", "DepthBits=0"], ["+DepthBits=16", "-DepthBits=24"]),
    ("index", ["--set", "RandomFlights=4"], ["+RandomFlights=4", "-RandomFlights=2"]),
    ("value list", ["--set", "speed=6"], ["+speed=100000", "-speed=25000"]),
    ("keyword in other letter case changed", ["--set", "AirIntensity=2"],
     ["+AirIntensity=High", "-AirIntensity=high"]),
    ("keyword picked away and back", ["--set", "AirIntensity=0", "--set", "AirIntensity=3"], []),
    ("item text", ["--set", "PromotionRate=0"], ["+PromotionRate=0.1", "-PromotionRate=1.0"]),
    ("position", ["--set", "MaxFLAK=7"], ["+MaxFLAK=7", "-MaxFLAK=20"]),
    ("text", ["--set", "eventlog=mine.lst"], ["+eventlog=mine.lst", "-eventlog=eventlog.lst"]),
    ("screen size no list offers, changed", ["--set", "width=3"], ["+width=1152", "-width=2560"]),
    ("missing key set", ["--set", "HakenAllowed=1"], ["+HakenAllowed=1"]),
    ("missing key of a list set", ["--set", "ProcessAffinityMask=0"], ["+ProcessAffinityMask=1"]),
    ("curve point", ["--set", "XX3=40"],
     ["+1X=0 10 20 60 40 50 60 70 80 90 100 0 0", "-1X=0 10 20 30 40 50 60 70 80 90 100 0 0"]),
    ("key table edit", ["--set-key", "Console/LOG=1"], ["+LOG=1", "-LOG=0"]),
]


class SaveChangesTest(e2e.TestCase):
    def test_exactly_the_changed_lines(self):
        before = quirky_example()
        for name, actions, expected in CASES:
            with self.subTest(name):
                folder = e2e.scratch_game(self, before)
                diff = e2e.run(folder, *actions, "--diff")
                result = e2e.run(folder, *actions, "--save")
                self.check(f"{name}: status and messages", (result.status, result.errors), (0, []))
                after = e2e.read_bytes(os.path.join(folder, "conf.ini"))
                lines_before, lines_after = before.split(b"\r\n"), after.split(b"\r\n")
                changes = sorted([f"-{l.decode('cp1251')}" for l in lines_before if l not in lines_after]
                                 + [f"+{l.decode('cp1251')}" for l in lines_after if l not in lines_before])
                self.check(f"{name}: changed lines", changes, sorted(expected))
                self.check(f"{name}: --diff is empty exactly when nothing changes", diff.stdout == "",
                           not expected)

    def test_unmatched_values_are_shown_as_they_stand(self):
        result = e2e.run(e2e.scratch_game(self, quirky_example()), "--dump")
        controls = result.dump["controls"]
        self.check("AirIntensity", controls["AirIntensity"]["text"], "high")
        self.check("screen size", (controls["width"]["text"], controls["height"]["text"]), ("2560", "1440"))
        self.check("a missing key says so", "не задан" in controls["HakenAllowed"]["hint"], True)


if __name__ == "__main__":
    e2e.main()
