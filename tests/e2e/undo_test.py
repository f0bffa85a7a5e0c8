"""Undo and redo through the real program: every kind of change undone
leaves conf.ini byte for byte as loaded (and nothing to save), and redone
writes what the change itself writes."""

import halvane_e2e as e2e

SETUP = "VR"
# One curve of the example above 100, so the range switch has something to clamp.
WIDE_RZ = (b"1RZ=0 5 12 22 34 46 58 70 82 92 100 3\r\n", b"1RZ=0 5 12 22 150 46 58 70 82 92 100 3\r\n")

# (kind, actions that prepare the folder in a run of their own, the change)
CHANGES = [
    ("check box", [], ["--click", "FullScreen"]),
    ("list", [], ["--set", "AirIntensity=2"]),
    ("bar", [], ["--set", "MusicVolume=3"]),
    ("number box", [], ["--set", "MaxFLAK=30"]),
    # Five keystrokes in a row: one step.
    ("typed number", [], ["--key", "IP0=Backspace", "--key", "IP0=Backspace", "--key", "IP0=Backspace",
                          "--type", "IP0=77"]),
    ("curve point box", [], ["--set", "XX3Num=55"]),
    ("curve bar", [], ["--set", "XX3=40"]),
    ("curve preset", [], ["--click", "Btn1"]),
    ("curve range switch", [], ["--set", "Canal=2", "--click", "MaxK"]),
    ("force feedback", [], ["--click", "FF"]),
    ("key set", [], ["--set-key", "chat/limit=6"]),
    ("key removed", [], ["--remove-key", "DeviceLink/port"]),
    ("setup applied", ["--set", "FullScreen=0", "--set", "MusicVolume=3", "--setup-save", SETUP],
     ["--setup-apply", SETUP]),
]


class UndoTest(e2e.TestCase):
    def fresh(self, prepare):
        conf = e2e.example_conf()
        self.assertIn(WIDE_RZ[0], conf)
        folder = e2e.scratch_game(self, conf.replace(*WIDE_RZ))
        if prepare:
            self.ok(folder, *prepare)
        return folder, e2e.read_bytes(f"{folder}/conf.ini")

    def ok(self, folder, *actions):
        result = e2e.run(folder, *actions)
        self.check(f"{actions}: status and messages", (result.status, result.errors), (0, []))
        return result

    def test_each_change_undone_and_redone(self):
        for kind, prepare, change in CHANGES:
            with self.subTest(kind):
                folder, loaded = self.fresh(prepare)
                self.ok(folder, *change, "--save")
                changed = e2e.read_bytes(f"{folder}/conf.ini")
                self.assertTrue(changed != loaded, f"{kind}: the change itself writes nothing")

                folder, loaded = self.fresh(prepare)
                r = self.ok(folder, *change, "--undo", "--diff", "--save")
                self.check(f"{kind}: nothing to save after the undo", r.stdout, "")
                self.check(f"{kind}: undone, conf.ini as loaded", e2e.read_bytes(f"{folder}/conf.ini"), loaded)

                folder, _ = self.fresh(prepare)
                self.ok(folder, *change, "--undo", "--redo", "--save")
                self.check(f"{kind}: redone, as the change writes", e2e.read_bytes(f"{folder}/conf.ini"), changed)

    def test_steps_undo_one_at_a_time(self):
        folder, loaded = self.fresh([])
        self.ok(folder, "--set", "MusicVolume=3", "--save")
        first_only = e2e.read_bytes(f"{folder}/conf.ini")
        folder, loaded = self.fresh([])
        self.ok(folder, "--set", "MusicVolume=3", "--click", "FullScreen", "--set-key", "chat/limit=6",
                "--undo", "--undo", "--save")
        self.check("two of three undone", e2e.read_bytes(f"{folder}/conf.ini"), first_only)

        # More undos than steps, then a redo of each: the last one changes nothing.
        folder, loaded = self.fresh([])
        r = self.ok(folder, "--set", "MusicVolume=3", "--undo", "--undo", "--diff", "--save")
        self.check("an undo with no step left: nothing to save", r.stdout, "")
        self.check("an undo with no step left", e2e.read_bytes(f"{folder}/conf.ini"), loaded)
        r = self.ok(folder, "--set", "MusicVolume=3", "--undo", "--redo", "--redo", "--diff")
        self.check("a redo with no step left", [l for l in r.stdout.splitlines() if l[:1] in "+-"][2:],
                   ["-MusicVolume=8", "+MusicVolume=3"])

    def test_an_edit_after_an_undo_ends_the_redo(self):
        folder, loaded = self.fresh([])
        self.ok(folder, "--set", "MaxFLAK=30", "--save")
        flak_only = e2e.read_bytes(f"{folder}/conf.ini")
        folder, _ = self.fresh([])
        self.ok(folder, "--set", "MusicVolume=3", "--undo", "--set", "MaxFLAK=30", "--redo", "--save")
        self.check("the redo of the undone bar is gone", e2e.read_bytes(f"{folder}/conf.ini"), flak_only)

    def test_a_save_empties_the_steps(self):
        folder, _ = self.fresh([])
        self.ok(folder, "--set", "MusicVolume=3", "--save")
        saved = e2e.read_bytes(f"{folder}/conf.ini")
        folder, _ = self.fresh([])
        r = self.ok(folder, "--set", "MusicVolume=3", "--save", "--undo", "--diff", "--save")
        self.check("nothing to undo past the save", r.stdout, "")
        self.check("the saved value stays", e2e.read_bytes(f"{folder}/conf.ini"), saved)


if __name__ == "__main__":
    e2e.main()
