"""What the window shows is what conf.ini holds, and a save writes exactly
what the player chose, over odd files: curve lines the editor cannot show as
they stand, keys the file lacks, values no list item stands for, numbers
outside a box's range. Each odd file is run four ways: no edit; an edit of
another control; an explicit set of the value the control shows; an edit of
that control."""

import difflib

import halvane_e2e as e2e

# section, key, value in the file (None: the file lacks the key), control,
# another value for that control
CASES = [
    # Curve lines of the first listed axis (its point 5 box).
    ("rts_joystick", "1X", "-5", "XX5Num", "42"),
    ("rts_joystick", "1X", "-1", "XX5Num", "42"),
    ("rts_joystick", "1X", "-1 10 20 30 40 50 60 70 80 90 100 0", "XX5Num", "42"),
    ("rts_joystick", "1X", "0 10 20 30 40 50 60 70 80 90 -7 0", "XX5Num", "42"),
    ("rts_joystick", "1X", "0 300 300 300 300 300 300 300 300 300 300 0", "XX5Num", "42"),
    ("rts_joystick", "1X", "abc", "XX5Num", "42"),
    ("rts_joystick", "1X", "0 10 20", "XX5Num", "42"),
    ("rts_joystick", "1X", "0 10 20 30 40 50 60 70 80 90 100 0 7", "XX5Num", "42"),
    # Keys the file lacks, one of each kind.
    ("game", "HakenAllowed", None, "HakenAllowed", "1"),
    ("Render_OpenGL", "Sky", None, "Sky", "0"),
    ("DGen", "MaxFLAK", None, "MaxFLAK", "50"),
    ("game", "eventlog", None, "eventlog", "x.lst"),
    ("DGen", "NoBadWeather", None, "NoBadWeather", "1"),
    ("rts_joystick", "FF", None, "FF", "1"),
    # Values no item stands for, in each kind of list.
    ("Render_OpenGL", "Sky", "3", "Sky", "0"),
    ("sound", "Speakers", "9", "Speakers", "0"),
    ("Net", "speed", "2400", "speed", "0"),
    ("DGen", "AirIntensity", "VeryHigh", "AirIntensity", "0"),
    ("DGen", "PromotionRate", "1.25", "PromotionRate", "0"),
    ("window", "ColourBits", "24", "ColourBits", "0"),
    # Numbers outside a box's or a bar's range.
    ("Net", "localHost", "192.300.0.12", "IP1", "7"),
    ("sound", "MusicVolume", "-3", "MusicVolume", "5"),
]

OTHER = ("window", "Use3Renders", "Use3Renders=1")  # 0 in the sample


def changed_keys(before, after):
    """The keys of the lines that differ between two conf.ini texts (lower case)."""
    old = before.decode(e2e.CODEC).split("\r\n")
    new = after.decode(e2e.CODEC).split("\r\n")
    keys = set()
    for line in difflib.ndiff(old, new):
        if line[:2] in ("- ", "+ "):
            keys.add(line[2:].split("=", 1)[0].strip().lower())
    return keys


def shown_value(entry):
    """What --set takes for the value a control shows."""
    kind = entry["kind"]
    if kind == "check":
        return str(int(entry["checked"]))
    if kind == "list":
        return str(entry["index"])
    if kind == "bar":
        return str(entry["position"])
    return entry["text"]


class ModelValuesTest(e2e.TestCase):
    def game(self, section, key, value):
        lines = e2e.with_entry(e2e.example_lines(), section, key, value)
        folder = e2e.scratch_game(self, e2e.join_lines(lines))
        return folder, e2e.read_bytes(f"{folder}/conf.ini")

    def saved(self, folder, *actions):
        # The dump first builds every page (the curve editor shows the
        # first axis): showing must change nothing.
        result = e2e.run(folder, "--dump", *actions, "--save")
        return result, e2e.read_bytes(f"{folder}/conf.ini")

    def test_odd_files(self):
        for section, key, value, control, other in CASES:
            name = f"[{section}] {key}={value}"
            lower = key.lower()
            with self.subTest(name):
                # No edit: nothing to write, nothing written.
                folder, before = self.game(section, key, value)
                diff = e2e.run(folder, "--dump", "--diff")
                printed = diff.stdout.split("\n", 1)[1] if diff.stdout.startswith("{") else diff.stdout
                self.check(f"{name}: --diff with no edit", (diff.status, printed, diff.errors), (0, "", []))
                result, after = self.saved(folder)
                self.check(f"{name}: no edit", (result.status, result.errors, after == before), (0, [], True))

                # Another control: only its line.
                folder, before = self.game(section, key, value)
                result, after = self.saved(folder, "--set", OTHER[2])
                self.check(f"{name}: another control", (result.status, changed_keys(before, after)),
                           (0, {OTHER[1].lower()}))

                # The value shown, set explicitly: a key the file lacks is
                # written; otherwise at most that key's line changes.
                folder, before = self.game(section, key, value)
                entry = e2e.run(folder, "--dump").dump["controls"][control]
                result, after = self.saved(folder, "--set", f"{control}={shown_value(entry)}")
                changed = changed_keys(before, after)
                self.check(f"{name}: the shown value set", (result.status, changed <= {lower}), (0, True))
                presence_off = entry["kind"] == "check" and not entry["checked"] and key == "NoBadWeather"
                if value is None and not presence_off:
                    self.check(f"{name}: the shown value written", changed, {lower})
                    self.check(f"{name}: marked unset before", entry.get("unset"), True)

                # That control edited: only its line, which now holds it.
                folder, before = self.game(section, key, value)
                result, after = self.saved(folder, "--set", f"{control}={other}")
                self.check(f"{name}: that control edited", (result.status, changed_keys(before, after)),
                           (0, {lower}))


if __name__ == "__main__":
    e2e.main()
