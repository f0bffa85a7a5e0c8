"""The video pages through the real program: a save with nothing changed on
screen alters only the lines the pages normalise, a user's edits change only
their own lines, the quirks of hand-kept files are handled as the table below
says, and a read-only conf.ini is reported and left alone."""

import json
import os
import stat

import halvane_e2e as e2e

# Sections the video pages write, and those other pages write (not judged here).
VIDEO = {"window", "render_opengl"}
OTHER_PAGES = {"net", "game", "sound", "rts", "dgen", "rts_joystick"}

# What the program does today with each quirk of the hand-kept folder
# tests/fixtures/quirks-game. When a behaviour changes, change its row here.
QUIRKS_FOLDER = os.path.join(e2e.FIXTURES, "quirks-game")
# The folder as it is opens with comment lines before "[il2]", as the game
# accepts: the check passes with no message...
AS_IS = (0, [])
# ...so the save below runs on the file as it is.
HEADER_IN_FRONT = False
QUIRKS = [
    # quirk, its line in conf.ini, the control it feeds, what the control shows
    # (list: its text, box: checked), the line after a save with nothing changed
    ("comment lines before [il2]", "; Lines like these may stand before the game's header.", None, None,
     "; Lines like these may stand before the game's header."),
    ("widescreen width, an item of the list", "width=2560", "width", "2560", "width=2560"),
    ("widescreen height, an item of the list", "height=1440", "height", "1440", "height=1440"),
    ("key in other letter case", "FULLSCREEN=0", "FullScreen", False, "FULLSCREEN=0"),
    ("blanks around =", "DepthBits = 16", "DepthBits", False, "DepthBits = 16"),
    # No number the game reads: shown as it stands, as one more item.
    ("value with an inline comment", "Sky=1 ; clouds cost frames", "Sky", "1 ; clouds cost frames",
     "Sky=1 ; clouds cost frames"),
    ("value in other letter case", "AirIntensity=high", "AirIntensity", "high", "AirIntensity=high"),
]

# Saves of players' real files (HALVANE_SAMPLES_DIR) with nothing changed on screen.
PLAYERS_FILES = [
    # name, folder, put "[il2]" in front, expected changes in the video sections
    ("LF file with blank lines and LandGeom 3 (no item: kept)", "open-sturmovik", False, []),
    # It opens with comment lines; its screen size is in no list and is kept.
    ("resolution the list does not offer", "raven-dotfiles-2024", False, []),
]


def shown(control):
    return control["text"] if control["kind"] == "list" else control[e2e.state(control)]


class VideoPagesTest(e2e.TestCase):
    def round_trip(self, name, conf, actions, expected):
        """Saves `conf` after `actions`: the run reports nothing, and the video
        sections change in exactly the `expected` lines."""
        folder = e2e.scratch_game(self, conf)
        result = e2e.run(folder, *actions, "--save")
        self.check(f"{name}: exit status and messages", (result.status, result.errors), (0, []))
        after = e2e.read_bytes(os.path.join(folder, "conf.ini"))
        self.check(f"{name}: changed lines", self.changed_lines(name, conf, after, VIDEO, OTHER_PAGES), expected)

    def test_example(self):
        self.round_trip("example, nothing changed", e2e.example_conf(), [], [])
        self.round_trip("user edits", e2e.example_conf(),
                        ["--set", "width=0", "--set", "DepthBits=0", "--click", "DisableAPIExtensions",
                         "--set", "Sky=0", "--set", "VideoSetupId=0"],
                        [("width=1280", "width=640"), ("DepthBits=24", "DepthBits=16"),
                         ("TexFlags.DisableAPIExtensions=0", "TexFlags.DisableAPIExtensions=1"),
                         ("Sky=2", "Sky=1"), ("VideoSetupId=17", "VideoSetupId=0")])

    def test_players_files(self):
        for name, sample, header, expected in PLAYERS_FILES:
            with self.subTest(name):
                conf = e2e.read_bytes(os.path.join(e2e.samples_dir(self, sample), "conf.ini"))
                self.round_trip(name, b"[il2]\r\n" + conf if header else conf, [], expected)

    def test_quirks_folder_as_it_is(self):
        result = e2e.run(e2e.scratch_game(self, source=QUIRKS_FOLDER), "--dump")
        self.check("as it is: exit status and messages", (result.status, result.errors), AS_IS)

    def test_quirks(self):
        conf = e2e.read_bytes(os.path.join(QUIRKS_FOLDER, "conf.ini"))
        if HEADER_IN_FRONT:
            conf = b"[il2]\r\n" + conf
        folder = e2e.scratch_game(self, conf, source=QUIRKS_FOLDER)
        result = e2e.run(folder, "--dump", "--save")
        self.check("exit status and messages", (result.status, result.errors), (0, []))
        before = conf.decode(e2e.CODEC).split("\r\n")
        after = e2e.read_bytes(os.path.join(folder, "conf.ini")).decode(e2e.CODEC).split("\r\n")
        self.check("number of lines", len(after), len(before))
        expected_changes = []
        for quirk, line, control, expected_shown, expected_after in QUIRKS:
            self.assertEqual(before.count(line), 1, f"{quirk}: the fixture holds {line!r} once")
            if control is not None:
                self.check(f"{quirk}: {control} shows", shown(result.dump["controls"][control]), expected_shown)
            if expected_after != line:
                expected_changes.append((line, expected_after))
        changes = [(b, a) for b, a in zip(before, after) if b != a]
        self.check("changed lines", sorted(changes), sorted(expected_changes))

    def test_read_only(self):
        """The error, nothing written, the listing as it was."""
        example = e2e.example_conf()
        folder = e2e.scratch_game(self, example)
        conf_path = os.path.join(folder, "conf.ini")
        os.chmod(conf_path, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
        result = e2e.run(folder, "--dump", "--set", "FullScreen=0", "--save", "--dump")
        self.check("read-only: exit status", result.status, 1)
        self.check("read-only: message", result.errors, [f"error: Unable to write to {conf_path}."])
        self.check("read-only: file", e2e.read_bytes(conf_path), example)
        dumps = [json.loads(line) for line in result.stdout.splitlines()]
        self.check("read-only: listing", len(dumps) == 2 and len(dumps[0]["listing"]) > 100 and
                   dumps[1]["listing"] == dumps[0]["listing"], True)


if __name__ == "__main__":
    e2e.main()
