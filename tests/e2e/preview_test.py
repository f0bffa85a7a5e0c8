"""The preview of a save: `--diff` prints what `--save` then writes, as a
unified diff that `patch` applies to the old file, and writes nothing."""

import os
import subprocess
import tempfile

import halvane_e2e as e2e

EDITS = [
    # name, actions before the preview and the save
    ("nothing changed", []),
    ("one check box", ["--set", "FullScreen=0"]),
    ("lists, a bar and a text", ["--set", "width=0", "--set", "MusicVolume=3", "--set", "eventlog=mine.lst"]),
    ("a curve point", ["--set", "XX3Num=55"]),
    ("a key no page owns", ["--set-key", "il2/title=Mine"]),
    ("a page's row, a new key and a removed one",
     ["--set", "FullScreen=0", "--set-key", "chat/mine=1", "--remove-key", "DeviceLink/port"]),
    ("a new section", ["--set-key", "My tools/path=C:\\tools"]),
]


class PreviewTest(e2e.TestCase):
    def test_diff_is_what_the_save_writes(self):
        for name, actions in EDITS:
            with self.subTest(name):
                folder = e2e.scratch_game(self)
                conf = os.path.join(folder, "conf.ini")
                before = e2e.read_bytes(conf)
                preview = subprocess.run([e2e.BIN, "--game-folder", folder, *actions, "--diff"],
                                         capture_output=True, timeout=60)
                self.check(f"{name}: --diff status", (preview.returncode, preview.stderr), (0, b""))
                self.check(f"{name}: --diff writes nothing", e2e.read_bytes(conf), before)
                saved = e2e.run(folder, *actions, "--save")
                self.check(f"{name}: --save status", (saved.status, saved.errors), (0, []))
                after = e2e.read_bytes(conf)
                if not actions:
                    self.check(f"{name}: empty preview", preview.stdout, b"")
                    self.check(f"{name}: nothing saved", after, before)
                    continue
                self.assertNotEqual(preview.stdout, b"", f"{name}: the preview is empty")
                with tempfile.TemporaryDirectory() as tmp:
                    old = os.path.join(tmp, "conf.ini")
                    e2e.write_bytes(old, before)
                    patched = subprocess.run(["patch", "--quiet", "--binary", old], input=preview.stdout,
                                             capture_output=True, timeout=30)
                    self.check(f"{name}: patch applies", (patched.returncode, patched.stderr), (0, b""))
                    self.check(f"{name}: the patched file is the saved one", e2e.read_bytes(old), after)

    def test_diff_of_a_save_that_would_fail_says_so(self):
        folder = e2e.scratch_game(self)
        conf = os.path.join(folder, "conf.ini")
        os.chmod(conf, 0o444)  # the game and the save leave a read-only file alone
        preview = subprocess.run([e2e.BIN, "--game-folder", folder, "--set", "FullScreen=0", "--diff"],
                                 capture_output=True, timeout=60)
        self.check("status and output", (preview.returncode, preview.stdout), (1, b""))
        self.check("the reason", preview.stderr.decode().strip(), f"error: Unable to write to {conf}.")


if __name__ == "__main__":
    e2e.main()
