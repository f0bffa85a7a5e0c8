"""The save under pressure: a file cut short by another program, a load
during the game's own save, what the history keeps, a linked game folder,
CR-only line ends, large diffs, control characters, the working folder;
one row per fault, through the real binary where the fault showed there.

Another program's change between the load and the save is made while the
program waits after its load: it starts with --dump, whose output fills a
pipe made small (4 KiB), so the program stands still inside the dump until
the test reads it; the test changes conf.ini meanwhile.
"""

import fcntl
import glob
import os
import shutil
import subprocess
import tempfile
import threading
import time

import halvane_e2e as e2e

FULLSCREEN_ON = b"FullScreen=1\r\n"
FULLSCREEN_OFF = b"FullScreen=0\r\n"


def section_starts(data):
    """Where each section header starts in conf.ini bytes."""
    starts, pos = [], 0
    for line in data.splitlines(keepends=True):
        if line.strip().startswith(b"["):
            starts.append(pos)
        pos += len(line)
    return starts


def history_versions(state):
    """The bytes of every version kept under the state folder, newest first."""
    paths = sorted(glob.glob(os.path.join(state, "halvane", "history", "*", "*.ini")), reverse=True)
    return [e2e.read_bytes(p) for p in paths]


def history_folders(state):
    return glob.glob(os.path.join(state, "halvane", "history", "*"))


class Paused:
    """The program run with --dump first and `actions` after it, standing
    still after its load until `resume()`."""

    def __init__(self, folder, actions, env=None, cwd=None):
        read_end, write_end = os.pipe()
        fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, 4096)
        self.proc = subprocess.Popen([e2e.BIN, "--game-folder", folder, "--dump", *actions], stdout=write_end,
                                     stderr=subprocess.PIPE, env=env, cwd=cwd)
        os.close(write_end)
        self.out = os.fdopen(read_end, "rb")
        # The first byte of the dump: the load is over; the rest of it fills
        # the pipe, so the program waits inside the dump.
        self.first = self.out.read(1)
        self.pid = self.proc.pid

    def resume(self, timeout=60):
        rest = self.out.read()
        _, err = self.proc.communicate(timeout=timeout)
        self.status = self.proc.returncode
        self.stdout = self.first + rest
        self.errors = err.decode("utf-8").splitlines()
        return self


class RoundThree(e2e.TestCase):
    def setUp(self):
        self.state = tempfile.mkdtemp(prefix="halvane-state-")
        self.addCleanup(shutil.rmtree, self.state, True)
        self.env = dict(os.environ, XDG_STATE_HOME=self.state)
        self.game = e2e.scratch_game(self)
        self.conf = os.path.join(self.game, "conf.ini")
        self.original = e2e.read_bytes(self.conf)
        self.assertIn(FULLSCREEN_ON, self.original)

    def run_program(self, *actions, env=None, cwd=None, folder=None):
        p = subprocess.run([e2e.BIN, "--game-folder", folder or self.game, *actions], capture_output=True,
                           timeout=120, env=env or self.env, cwd=cwd)
        return p.returncode, p.stdout, p.stderr.decode("utf-8")

    # --- A file cut short by another program -------------------------------
    def test_whole_sections_gone_asks_and_writes_nothing(self):
        cut = self.original[:section_starts(self.original)[3]]  # [il2], [window] and one more
        run = Paused(self.game, ["--set", "FullScreen=0", "--save"], env=self.env)
        e2e.write_bytes(self.conf, cut)
        run.resume()
        self.check("status", run.status, 1)
        self.check("nothing written", e2e.read_bytes(self.conf), cut)
        self.check("the error names the cut", any("обрезан" in line for line in run.errors), True)
        self.check("the loaded bytes are a version", self.original in history_versions(self.state), True)

    def test_a_file_ending_mid_line_asks_and_writes_nothing(self):
        at = section_starts(self.original)[8] + 5
        cut = self.original[:at]
        self.assertFalse(cut.endswith(b"\n"))
        run = Paused(self.game, ["--set", "FullScreen=0", "--save"], env=self.env)
        e2e.write_bytes(self.conf, cut)
        run.resume()
        self.check("status", run.status, 1)
        self.check("nothing written", e2e.read_bytes(self.conf), cut)
        self.check("the loaded bytes are a version", self.original in history_versions(self.state), True)

    # --- A load during the game's own save ---------------------------------
    def test_a_load_waits_for_the_game_writing_section_by_section(self):
        starts = section_starts(self.original) + [len(self.original)]
        parts = [self.original[:end] for end in starts[2:]]  # [il2] first, a section more each time
        e2e.write_bytes(self.conf, parts[0])
        started = threading.Event()

        def game():
            for part in parts[1:]:
                started.set()
                time.sleep(0.12)
                # The game reopens the file for each section (O_TRUNC).
                e2e.write_bytes(self.conf, part)

        writer = threading.Thread(target=game)
        writer.start()
        started.wait()
        status, _, err = self.run_program("--set", "FullScreen=0", "--save")
        writer.join()
        self.check("status", (status, err), (0, ""))
        self.check("conf.ini", e2e.read_bytes(self.conf), self.original.replace(FULLSCREEN_ON, FULLSCREEN_OFF))

    # --- The history keeps what a save wrote --------------------------------
    def test_the_newest_version_is_what_the_game_reads(self):
        status, _, err = self.run_program("--set", "FullScreen=0", "--save")
        self.check("status", (status, err), (0, ""))
        versions = history_versions(self.state)
        self.check("versions", len(versions), 2)
        self.check("the newest is the file now", versions[:1] == [e2e.read_bytes(self.conf)], True)
        self.check("the one before is the file before", versions[1:2] == [self.original], True)

    # --- A folder reached through a symbolic link ---------------------------
    def test_one_history_through_a_link(self):
        link = os.path.join(os.path.dirname(self.game), "linked-game")
        os.symlink(self.game, link)
        status, _, err = self.run_program("--set", "FullScreen=0", "--save", folder=link)
        self.check("through the link", (status, err), (0, ""))
        status, _, err = self.run_program("--set", "FullScreen=1", "--save")
        self.check("through the real path", (status, err), (0, ""))
        self.check("history folders", len(history_folders(self.state)), 1)

    # --- CR-only line ends in --diff ----------------------------------------
    def test_cr_only_diff_is_one_line(self):
        e2e.write_bytes(self.conf, self.original.replace(b"\r\n", b"\r"))
        status, out, err = self.run_program("--set", "FullScreen=0", "--diff")
        self.check("status", (status, err), (0, ""))
        changed = [line for line in out.split(b"\n") if line[:1] in (b"-", b"+") and line[:3] not in (b"---", b"+++")]
        self.check("changed lines", changed, [b"-FullScreen=1", b"+FullScreen=0"])

    # --- The diff past the old bound ----------------------------------------
    def test_a_diff_of_4100_lines_is_what_the_save_writes(self):
        # 4,100 keys added to [extra] that [copy] holds already: past the old
        # bound, its fallback put the added lines in the wrong place.
        lines = b"".join(b"k%d=v\r\n" % i for i in range(4100))
        start = self.original + b"[extra]\r\n[copy]\r\n" + lines
        e2e.write_bytes(self.conf, start)
        keys = []
        for i in range(4100):
            keys += ["--set-key", f"extra/k{i}=v"]
        t0 = time.monotonic()
        status, diff, err = self.run_program(*keys, "--diff")
        seconds = time.monotonic() - t0
        self.check("status", (status, err), (0, ""))
        status, _, err = self.run_program(*keys, "--save")
        self.check("saved", (status, err), (0, ""))
        patched = os.path.join(os.path.dirname(self.game), "patched.ini")
        e2e.write_bytes(patched, start)
        p = subprocess.run(["patch", "-s", "--binary", patched], input=diff, capture_output=True)
        self.check("patch applies", (p.returncode, p.stderr), (0, b""))
        self.check("patched equals saved", e2e.read_bytes(patched) == e2e.read_bytes(self.conf), True)
        self.check("quick", seconds < 30, True)

    # --- No change of folder into the game folder ---------------------------
    def test_the_program_stays_in_the_folder_it_was_started_from(self):
        launch = os.path.dirname(self.game)
        run = Paused(self.game, [], env=dict(self.env, LD_LIBRARY_PATH=":"), cwd=launch)
        cwd = os.readlink(f"/proc/{run.pid}/cwd")
        run.resume()
        self.check("status", run.status, 0)
        self.check("current folder", cwd, os.path.realpath(launch))

    # --- Smaller ------------------------------------------------------------
    def test_set_key_refuses_control_characters(self):
        status, _, err = self.run_program("--set-key", "window/k=\x01\x1a\x7f", "--save")
        self.check("status", status, 64)
        self.check("says why", "control character" in err, True)
        self.check("nothing written", e2e.read_bytes(self.conf), self.original)

    def test_a_file_emptied_or_replaced_by_text_is_no_game_file(self):
        for name, content in (("emptied", b""), ("text", b"some notes\r\nof another program\r\n")):
            e2e.write_bytes(self.conf, self.original)
            run = Paused(self.game, ["--set", "FullScreen=0", "--save"], env=self.env)
            e2e.write_bytes(self.conf, content)
            run.resume()
            self.check(f"{name}: status", run.status, 1)
            self.check(f"{name}: no game file", any("поврежден" in line for line in run.errors), True)
            self.check(f"{name}: no conflict asked", any("FullScreen" in line for line in run.errors), False)
            self.check(f"{name}: nothing written", e2e.read_bytes(self.conf), content)

    def test_in_place_without_a_kept_version_says_why(self):
        os.link(self.conf, os.path.join(self.game, "second-name.ini"))  # only a write in place keeps both names
        env = {k: v for k, v in self.env.items() if k not in ("HOME", "XDG_STATE_HOME")}
        status, _, err = self.run_program("--set", "FullScreen=0", "--save", env=env)
        self.check("status", status, 1)
        self.check("says why", "только на месте" in err and "не будет сохранена" in err, True)
        self.check("nothing written", e2e.read_bytes(self.conf), self.original)


if __name__ == "__main__":
    e2e.main()
