"""Named setups through the real program: a setup saved, the window changed,
the setup applied and saved writes exactly the setup's differences; a setup
exported and imported elsewhere comes back byte for byte; a hostile file is
refused with a message and changes nothing."""

import os
import shutil
import tempfile

import halvane_e2e as e2e

ONLINE = "Онлайн"

# A setup as a player shares it: one value the file holds already, two
# others, one key the example's conf.ini lacks.
SHARED = ("; from the forum\r\nname=Онлайн\r\n[window]\r\nFullScreen=0\r\nwidth=1280\r\n"
          "[Render_OpenGL]\r\nTexQual=2\r\n[DGen]\r\nUseParachutes=1\r\n").encode(e2e.CODEC)

HOSTILE = [
    # name, file bytes (None: a folder in its place), what the message names
    ("a key no page owns", b"[window]\r\nFullScreen=0\r\nNotAKey=1\r\n", "NotAKey"),
    ("another section", b"[window]\r\nFullScreen=0\r\n[chat]\r\nregion=3\r\n", "[chat]"),
    ("a line break inside a value", b"[window]\r\nFullScreen=0\rwidth=1\r\n", "строка 2"),
    ("a NUL byte", b"[window]\r\nFullScreen=0\x00\r\n", "строка 2"),
    ("a terminal escape", b"[window]\r\nFullScreen=\x1b]0;x\x07\r\n", "строка 2"),
    ("a key twice", b"[window]\r\nFullScreen=0\r\nfullscreen=1\r\n", "указан второй раз"),
    ("a huge file", b"[window]\r\nFullScreen=0\r\n" + b";" * 70000 + b"\r\n", "64"),
    ("no setup at all", b"just text\r\n", "строка 1"),
    ("a folder", None, "обычный файл"),
]


class SetupsTest(e2e.TestCase):
    def setUp(self):
        # Setups live beside the history in the state folder: one of the test's own.
        self.state = self.new_state()
        self.addCleanup(os.environ.__setitem__, "XDG_STATE_HOME", os.environ.get("XDG_STATE_HOME", ""))
        os.environ["XDG_STATE_HOME"] = self.state
        self.folder = e2e.scratch_game(self)
        self.conf = os.path.join(self.folder, "conf.ini")

    def new_state(self):
        folder = tempfile.mkdtemp(prefix="halvane-state-")
        self.addCleanup(shutil.rmtree, folder, True)
        return folder

    def ok(self, *actions):
        result = e2e.run(self.folder, *actions)
        self.check(f"{actions}: status", result.status, 0)
        self.check(f"{actions}: messages", result.errors, [])
        return result

    def setup_files(self):
        return [os.path.join(d, f) for d, _, files in os.walk(self.state) for f in files
                if os.sep + "setups" + os.sep in d]

    def write_file(self, name, data):
        path = os.path.join(tempfile.mkdtemp(dir=self.state), name)
        e2e.write_bytes(path, data)
        return path

    def test_save_change_apply_writes_the_setups_differences(self):
        before = e2e.read_bytes(self.conf)
        self.ok("--setup-save", ONLINE)
        self.check("listed", self.ok("--setups").stdout, ONLINE + "\n")
        self.ok("--set", "FullScreen=0", "--set", "UseParachutes=1", "--save")
        changed = e2e.read_bytes(self.conf)
        self.assertNotEqual(changed, before)
        self.ok("--setup-apply", ONLINE, "--save")
        # FullScreen is the setup's again; UseParachutes, a key the setup
        # does not name (the file lacked it when it was saved), stays.
        self.check("conf.ini", e2e.read_bytes(self.conf),
                   changed.replace(b"FullScreen=0\r\n", b"FullScreen=1\r\n"))
        self.ok("--setup-apply", ONLINE, "--save")
        self.check("applied twice: nothing more", e2e.read_bytes(self.conf),
                   changed.replace(b"FullScreen=0\r\n", b"FullScreen=1\r\n"))

    def test_a_shared_setup_writes_exactly_its_differences(self):
        lines = e2e.example_lines()
        self.ok("--setup-import", self.write_file("online.ini", SHARED))
        self.check("listed", self.ok("--setups").stdout, ONLINE + "\n")
        diff = self.ok("--setup-apply", ONLINE, "--diff").stdout
        self.check("changed lines", sorted(l for l in diff.splitlines() if l[:1] in "+-" and l[:3] not in ("---", "+++")),
                   ["+FullScreen=0", "+TexQual=2", "+UseParachutes=1", "-FullScreen=1", "-TexQual=3"])
        self.ok("--setup-apply", ONLINE, "--save")
        for section, key, value in (("window", "FullScreen", "0"), ("Render_OpenGL", "TexQual", "2"),
                                    ("DGen", "UseParachutes", "1")):
            lines = e2e.with_entry(lines, section, key, value)
        self.check("conf.ini", e2e.read_bytes(self.conf), e2e.join_lines(lines))

    def test_export_import_round_trip(self):
        self.ok("--set", "FullScreen=0", "--setup-save", "VR")
        exported = os.path.join(self.state, "shared-vr.ini")
        self.ok("--setup-export", f"VR={exported}")
        data = e2e.read_bytes(exported)
        self.assertIn(b"FullScreen=0\r\n", data)
        # Another player, another state folder.
        other = self.new_state()
        os.environ["XDG_STATE_HOME"] = other
        try:
            self.ok("--setup-import", exported)
            self.check("listed", self.ok("--setups").stdout, "VR\n")
            again = os.path.join(other, "again.ini")
            self.ok("--setup-export", f"VR={again}")
            self.check("exported again", e2e.read_bytes(again), data)
            before = e2e.read_bytes(self.conf)
            self.ok("--setup-apply", "VR", "--save")
            self.check("conf.ini", e2e.read_bytes(self.conf), before.replace(b"FullScreen=1\r\n", b"FullScreen=0\r\n"))
        finally:
            os.environ["XDG_STATE_HOME"] = self.state

    def test_hostile_imports_are_refused(self):
        before = e2e.read_bytes(self.conf)
        for name, data, named in HOSTILE:
            with self.subTest(name):
                if data is None:
                    path = tempfile.mkdtemp(dir=self.state, suffix=".ini")
                else:
                    path = self.write_file("setup.ini", data)
                result = e2e.run(self.folder, "--setup-import", path, "--setups", "--save")
                self.check(f"{name}: status", result.status, 1)
                self.assertTrue(result.errors and result.errors[0].startswith("error: ")
                                and "не принят" in result.errors[0] and named in result.errors[0],
                                f"{name}: {result.errors}")
                self.check(f"{name}: no setup", result.stdout, "")
                self.check(f"{name}: no file", self.setup_files(), [])
                self.check(f"{name}: conf.ini", e2e.read_bytes(self.conf), before)

    def test_a_name_stays_inside_the_setups_folder(self):
        evil = "../../../evil/x"
        self.ok("--setup-import", self.write_file("x.ini", f"name={evil}\r\n[window]\r\nFullScreen=0\r\n".encode()))
        self.check("listed", self.ok("--setups").stdout, evil + "\n")
        files = self.setup_files()
        self.check("one file", len(files), 1)
        self.check("its name", os.path.basename(files[0]), "%2E.%2F..%2F..%2Fevil%2Fx.ini")
        self.assertFalse(os.path.exists(os.path.join(self.state, "evil")))
        result = e2e.run(self.folder, "--setup-apply", "nothing")
        self.check("an unknown setup", result.status, 64)


if __name__ == "__main__":
    e2e.main()
