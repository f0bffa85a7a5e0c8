"""halvane.exe, the Windows program, under Wine: the automation tables give
the same output and the same bytes as the Linux program, on the sample game
folder and on folders with players' quirks; a save while another Windows
program holds conf.ini open; the game's program started after a save; the
window on Xvfb.

HALVANE_WINDOWS_EXE names halvane.exe (scripts/build-windows.sh builds it,
file_holder.exe beside it). Without it the test is skipped, unless
HALVANE_REQUIRE_WINDOWS=1 (the test command sets it): then it fails.
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

import halvane_e2e as e2e

EXE = os.environ.get("HALVANE_WINDOWS_EXE", "")
HOLDER = os.path.join(os.path.dirname(EXE), "file_holder.exe")
# The joystick page of the same libraries, with a virtual joystick attached.
PROBE = os.path.join(os.path.dirname(EXE), "stick_probe.exe")
# Stands in for the game "Записать и запустить игру" starts.
STAND_IN = os.path.join(os.path.dirname(EXE), "stand_in_game.exe")
REQUIRED = os.environ.get("HALVANE_REQUIRE_WINDOWS") == "1"
# Debian's wine64 puts the loader here, not on PATH.
WINE = shutil.which("wine64") or "/usr/lib/wine/wine64"
WINESERVER = shutil.which("wineserver") or "/usr/lib/wine/wineserver64"
TOOLS = os.path.join(os.environ.get("HALVANE_SOURCE_DIR", ""), "tools")

_work = None
_env = None
_xvfb = None


def windows_path(path):
    """A Linux path as Wine's programs name it (drive Z: is /)."""
    return "Z:" + path


def missing():
    """Why the test cannot run here, or None."""
    absent = [what for what, there in ((EXE or "HALVANE_WINDOWS_EXE", EXE and os.path.isfile(EXE)),
                                       (HOLDER, os.path.isfile(HOLDER)), (PROBE, os.path.isfile(PROBE)),
                                       (STAND_IN, os.path.isfile(STAND_IN)), (WINE, os.access(WINE, os.X_OK)))
              if not there]
    return "no " + ", ".join(absent) + " (bash scripts/build-windows.sh builds halvane.exe)" if absent else None


def setUpModule():
    global _work, _env, _xvfb
    # Run even when the set-up fails halfway: no server is left behind.
    unittest.addModuleCleanup(clean_up)
    _work = tempfile.mkdtemp(prefix="halvane-wine.")
    # An X server of our own: Wine makes its windows there, and the window
    # test shows the program on it.
    display_file = os.path.join(_work, "display")
    with open(display_file, "w") as fd:
        _xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(fd.fileno()), "-noreset", "-screen", "0", "1024x768x24",
                                  "-nolisten", "tcp"], pass_fds=(fd.fileno(),),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        number = open(display_file).read().strip()
        if number:
            break
        time.sleep(0.1)
    _env = dict(os.environ, WINEPREFIX=os.path.join(_work, "prefix"), WINEDEBUG="-all", DISPLAY=":" + number,
                # No Mono or Gecko: the program needs neither, and their
                # installers would ask.
                WINEDLLOVERRIDES="mscoree=;mshtml=", WINEARCH="win64", LC_ALL="C.UTF-8")
    _env.pop("QT_QPA_PLATFORM", None)
    # One server for every run (it puts itself in the background): each
    # start of a program is then quick.
    os.makedirs(_env["WINEPREFIX"])
    subprocess.run([WINESERVER, "--persistent=60"], env=_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=60, check=True)
    # Not captured: Wine's services it starts keep what they were given.
    subprocess.run([WINE, "wineboot", "--init"], env=_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=300, check=True)


def clean_up():
    if _env:
        subprocess.run([WINESERVER, "--kill"], env=_env, capture_output=True, timeout=60)
    if _xvfb:
        _xvfb.terminate()
        _xvfb.wait(timeout=30)
    if _work:
        shutil.rmtree(_work, ignore_errors=True)


def run_linux(folder, actions):
    p = subprocess.run([e2e.BIN, "--game-folder", folder, *actions], capture_output=True, timeout=60,
                       env=dict(os.environ, XDG_STATE_HOME=os.path.join(_work, "linux-state")))
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def run_windows(folder, actions, timeout=120):
    p = subprocess.run([WINE, EXE, "--game-folder", windows_path(folder), *actions], capture_output=True,
                       timeout=timeout, env=_env)
    # Windows ends lines of text streams with CR LF.
    return (p.returncode, p.stdout.decode("utf-8").replace("\r\n", "\n"),
            p.stderr.decode("utf-8").replace("\r\n", "\n"))


def folder_bytes(folder):
    """{relative path: bytes} of every file in the folder."""
    files = {}
    for top, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(top, name)
            files[os.path.relpath(path, folder)] = e2e.read_bytes(path)
    return files


# --- folders: the sample and players' quirks ------------------------------

def sample(folder):
    shutil.copytree(e2e.EXAMPLE, folder)


def letter_case(folder):
    """Names as a copy from Windows may have them."""
    sample(folder)
    os.rename(os.path.join(folder, "conf.ini"), os.path.join(folder, "Conf.ini"))
    os.rename(os.path.join(folder, "Users"), os.path.join(folder, "users"))
    os.rename(os.path.join(folder, "users", "all.ini"), os.path.join(folder, "users", "ALL.INI"))


def cyrillic_user(folder):
    """A user named in Russian: Windows-1251 in the list, the folder as Windows names it."""
    sample(folder)
    e2e.write_bytes(os.path.join(folder, "Users", "all.ini"),
                    "[list]\r\nПилот\r\n[current]\r\n0\r\n".encode(e2e.CODEC))
    os.rename(os.path.join(folder, "Users", "pilot"), os.path.join(folder, "Users", "Пилот"))


def comments_first(folder):
    """A player's conf.ini that begins with comment lines."""
    shutil.copytree(os.path.join(e2e.FIXTURES, "players", "commented-crlf"), folder)


FOLDERS = [("sample", sample), ("letter case", letter_case), ("Cyrillic user", cyrillic_user),
           ("comments before the first section", comments_first)]

# The automation's actions: reading, setting and saving, the diff, the keys
# no page owns, key presses, a text outside ASCII on the command line.
ACTIONS = [
    ("dump", ["--dump"]),
    ("set and save", ["--set", "FullScreen=0", "--set", "MusicVolume=3", "--save", "--dump"]),
    ("diff", ["--set", "FullScreen=0", "--set", "Arcade=1", "--diff"]),
    ("diff with no edits", ["--diff"]),
    ("key edits", ["--set-key", "chat/mine=Привет", "--set-key", "Halvane/new=1", "--save"]),
    ("key presses", ["--set", "IP3=200", "--key", "IP3=Enter", "--key", "IP1=PageUp", "--save", "--dump"]),
    ("usage error", ["--set", "NoSuchBox=1"]),
]


class WindowsProgramTest(e2e.TestCase):
    def same_as_linux(self, prepare, actions):
        linux_dir = os.path.join(tempfile.mkdtemp(dir=_work), "game")
        windows_dir = os.path.join(tempfile.mkdtemp(dir=_work), "game")
        prepare(linux_dir)
        prepare(windows_dir)
        linux = run_linux(linux_dir, actions)
        windows = run_windows(windows_dir, actions)
        # Paths in the output name the folder each program ran on.
        normalised = [text.replace(linux_dir, "GAME") for text in linux[1:]]
        # halvane.exe may name it Z:/..., Z:\\... (in JSON, Z:\\\\...) or /...
        native = windows_path(windows_dir).replace("/", "\\")
        windows_forms = (native.replace("\\", "\\\\"), native, windows_path(windows_dir), windows_dir)
        windows_normalised = list(windows[1:])
        for form in windows_forms:
            windows_normalised = [text.replace(form, "GAME") for text in windows_normalised]
        self.check("exit status", windows[0], linux[0])
        self.check("standard output", windows_normalised[0], normalised[0])
        self.check("standard error", windows_normalised[1], normalised[1])
        self.check("the folder's files", folder_bytes(windows_dir), folder_bytes(linux_dir))
        return windows_dir

    def test_automation_tables(self):
        for folder_name, prepare in FOLDERS:
            for action_name, actions in ACTIONS:
                with self.subTest(folder=folder_name, actions=action_name):
                    self.same_as_linux(prepare, actions)

    def test_save_while_another_program_holds_the_file(self):
        # Opened for reading (a rename over it fails): the save writes the
        # file in place, the same bytes as ever. Opened for writing (the
        # game halfway through its save): nothing is written, and the
        # program says why.
        for mode, status, message in (("read", 0, None), ("write", 1, "открыт для записи другой программой")):
            with self.subTest(held_for=mode):
                folder = os.path.join(tempfile.mkdtemp(dir=_work), "game")
                sample(folder)
                conf = os.path.join(folder, "conf.ini")
                before = e2e.read_bytes(conf)
                holder = subprocess.Popen([WINE, HOLDER, mode, windows_path(conf)], env=_env,
                                          stdin=subprocess.PIPE, stdout=subprocess.PIPE)
                try:
                    self.check("the holder's start", holder.stdout.readline().strip(), b"held")
                    got = run_windows(folder, ["--set", "FullScreen=0", "--save"])
                finally:
                    holder.stdin.close()
                    holder.wait(timeout=60)
                self.check("exit status", got[0], status)
                if message:
                    self.assertIn(message, got[2])
                    self.check("conf.ini", e2e.read_bytes(conf), before)
                else:
                    reference = os.path.join(tempfile.mkdtemp(dir=_work), "game")
                    sample(reference)
                    run_linux(reference, ["--set", "FullScreen=0", "--save"])
                    self.check("conf.ini", e2e.read_bytes(conf), e2e.read_bytes(os.path.join(reference, "conf.ini")))

    def test_save_and_start_starts_the_game_in_its_folder(self):
        """The game's program, given as if chosen in the file dialog, starts
        after the save with the game folder as its current folder."""
        folder = os.path.join(tempfile.mkdtemp(dir=_work), "game")
        sample(folder)
        shutil.copy(STAND_IN, os.path.join(folder, "il2fb.exe"))
        got = run_windows(folder, ["--set", "FullScreen=0", "--game-program",
                                   windows_path(os.path.join(folder, "il2fb.exe")), "--save-and-start"])
        self.check("exit status and messages", (got[0], got[2]), (0, ""))
        marker = os.path.join(folder, "stand-in-game.txt")
        for _ in range(300):
            if os.path.exists(marker):
                break
            time.sleep(0.1)
        self.check("the game's current folder", os.path.exists(marker) and e2e.read_bytes(marker).decode("utf-8"),
                   windows_path(folder).replace("/", "\\"))
        self.check("the save came first", b"FullScreen=0\r\n" in e2e.read_bytes(os.path.join(folder, "conf.ini")),
                   True)

    def test_the_stick_on_the_joystick_page(self):
        """SDL 2 is linked into the program's libraries: a virtual joystick is
        listed by name and its axis (half back) is marked on the chart."""
        p = subprocess.run([WINE, PROBE], capture_output=True, timeout=120,
                           env=dict(_env, QT_QPA_PLATFORM="offscreen"))
        lines = dict(line.split("=", 1) for line in p.stdout.decode("utf-8").splitlines() if "=" in line)
        self.check("the probe's status", (p.returncode, p.stderr.decode("utf-8", "replace")[-300:]), (0, ""))
        self.check("what the page shows",
                   {k: lines.get(k) for k in ("sdl", "devices", "device", "shown", "deflection", "value", "deadzone")},
                   {"sdl": "1", "devices": "1", "device": "0: Halvane Test Stick", "shown": "1",
                    "deflection": "0.500", "value": "50.0", "deadzone": "0"})

    def test_window_and_escape(self):
        # The first page as the Linux program shows it, then halvane.exe
        # copied into the game folder as players do: the same size (the
        # pages are laid out in pixels for the font it carries), both kept
        # under the build folder to look at. Escape, Wine's hot key while
        # its window has the keyboard, ends it.
        shots = os.path.join(os.environ.get("HALVANE_BUILD_DIR", _work), "windows-shots")
        os.makedirs(shots, exist_ok=True)
        sizes = {}
        for name in ("linux", "windows"):
            folder = os.path.join(tempfile.mkdtemp(dir=_work), "game")
            sample(folder)
            if name == "linux":
                command = [e2e.BIN, "--game-folder", folder]
                env = dict(os.environ, DISPLAY=_env["DISPLAY"], QT_QPA_PLATFORM="xcb",
                           XDG_STATE_HOME=os.path.join(_work, "linux-state"))
            else:
                shutil.copy(EXE, os.path.join(folder, "halvane.exe"))
                command, env = [WINE, "halvane.exe"], _env
            program = subprocess.Popen(command, cwd=folder, env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            try:
                window = self.wait_for_window(env)
                time.sleep(2)
                shot = os.path.join(shots, f"first-page-{name}.png")
                subprocess.run(["import", "-window", window, shot], env=env, check=True, timeout=60)
                sizes[name] = subprocess.run(["identify", "-format", "%wx%h", shot], capture_output=True,
                                             text=True, check=True).stdout
                if name == "windows":
                    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Escape"], env=env,
                                   timeout=30)
                    self.check("exit status after Escape", program.wait(timeout=30), 0)
            finally:
                if program.poll() is None:
                    program.kill()
                    program.wait()
        self.check("the window's size", sizes["windows"], sizes["linux"])

    def wait_for_window(self, env):
        for _ in range(300):
            found = subprocess.run(["xdotool", "search", "--name", "^Halvane"], env=env, capture_output=True,
                                   text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.2)
        self.fail("the window did not appear")

if __name__ == "__main__":
    if missing():
        print(("FAIL: " if REQUIRED else "skipped: ") + missing())
        raise SystemExit(1 if REQUIRED else e2e.SKIPPED)
    e2e.main()
