""""Записать и запустить игру" through the real program (--save-and-start):
in a home laid out as the game folder chooser finds games (Steam, Steam's
Flatpak, Proton, Lutris, Bottles, a Wine prefix), stand-in launchers on PATH
record how they were started (arguments, current folder, WINEPREFIX) and
the conf.ini they found, which must already hold the save."""

import json
import os
import shutil
import stat
import sys
import tempfile
import time

import halvane_e2e as e2e

GAME = "IL-2 Sturmovik 1946"
STEAM = "home/.local/share/Steam/steamapps"
FLATPAK_STEAM = "home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps"
LAUNCHERS = ["steam", "flatpak", "lutris", "bottles-cli", "wine", "xdg-open"]

# What each stand-in launcher does: writes one JSON record, then renames it
# into place so the test never reads half of it.
FAKE = """#!{python}
import json, os, sys
record = os.environ["HALVANE_TEST_RECORD"]
with open(os.environ["HALVANE_TEST_CONF"], "rb") as conf:
    found = conf.read().decode("cp1251")
with open(record + ".part", "w") as out:
    json.dump({{"argv": [os.path.basename(sys.argv[0])] + sys.argv[1:], "cwd": os.getcwd(),
               "WINEPREFIX": os.environ.get("WINEPREFIX"), "conf": found}}, out)
os.rename(record + ".part", record)
"""


def manifest(app_id, install_dir):
    return ('"AppState"\n{\n\t"appid"\t\t"%s"\n\t"name"\t\t"IL-2 Sturmovik: 1946"\n\t"installdir"\t\t"%s"\n}\n'
            % (app_id, install_dir))


REG = "WINE REGISTRY Version 2\n"
LUTRIS = "home/Games/il-2/drive_c/Games/Lutris"
BOTTLES = "home/.local/share/bottles/bottles/il2/drive_c/Program Files/Bottles"
WINE = "home/.wine/drive_c/Games/IL2"

# name, game folder, files (path: text, @ROOT@ the scratch root), launchers
# on PATH, the game's program (chosen by --game-program), the record:
# argv, WINEPREFIX
CASES = [
    ("Steam", f"{STEAM}/common/{GAME}",
     {f"{STEAM}/appmanifest_228980.acf": manifest("228980", "Steamworks Shared"),
      f"{STEAM}/appmanifest_15320.acf": manifest("15320", GAME)},
     LAUNCHERS, None, ["steam", "-applaunch", "15320"], None),
    ("Steam through its link", f"{STEAM}/common/{GAME}", {f"{STEAM}/appmanifest_15320.acf": manifest("15320", GAME)},
     ["xdg-open"], None, ["xdg-open", "steam://rungameid/15320"], None),
    ("Flatpak Steam", f"{FLATPAK_STEAM}/common/{GAME}",
     {f"{FLATPAK_STEAM}/appmanifest_15320.acf": manifest("15320", GAME)},
     LAUNCHERS, None, ["flatpak", "run", "com.valvesoftware.Steam", "-applaunch", "15320"], None),
    ("Proton", f"{STEAM}/compatdata/15660/pfx/drive_c/Games/Proton",
     {f"{STEAM}/appmanifest_15660.acf": manifest("15660", "IL-2 Proton"),
      f"{STEAM}/compatdata/15660/pfx/system.reg": REG},
     LAUNCHERS, None, ["steam", "-applaunch", "15660"], None),
    ("Lutris", LUTRIS,
     {"home/.config/lutris/games/il-2-sturmovik-1946-1700000000.yml":
      f"game:\n  exe: @ROOT@/{LUTRIS}/il2fb.exe\n  prefix: @ROOT@/home/Games/il-2\nwine:\n  version: lutris-7.2\n",
      "home/Games/il-2/system.reg": REG},
     LAUNCHERS, None, ["lutris", "lutris:rungame/il-2-sturmovik-1946"], None),
    ("Bottles", BOTTLES, {f"{os.path.dirname(os.path.dirname(BOTTLES))}/system.reg": REG},
     LAUNCHERS, "il2fb.exe", ["bottles-cli", "run", "-b", "il2", "-e", f"@ROOT@/{BOTTLES}/il2fb.exe"], None),
    ("Wine", WINE, {"home/.wine/system.reg": REG},
     LAUNCHERS, "il2fb.exe", ["wine", f"@ROOT@/{WINE}/il2fb.exe"], "@ROOT@/home/.wine"),
]


class SaveAndStart(e2e.TestCase):
    def layout(self, folder, files, launchers):
        """A scratch root with a home, the game in `folder` and stand-in
        launchers; returns the root, the game folder and the environment."""
        root = os.path.realpath(tempfile.mkdtemp(prefix="halvane-start-"))
        self.addCleanup(shutil.rmtree, root, True)
        game = os.path.join(root, folder)
        shutil.copytree(e2e.EXAMPLE, game)
        with open(os.path.join(game, "il2fb.exe"), "wb") as exe:
            exe.write(b"MZ")
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text.replace("@ROOT@", root))
        bin_dir = os.path.join(root, "bin")
        os.makedirs(bin_dir)
        for name in launchers:
            path = os.path.join(bin_dir, name)
            with open(path, "w") as f:
                f.write(FAKE.format(python=sys.executable))
            os.chmod(path, stat.S_IRWXU)
        env = dict(os.environ, HOME=os.path.join(root, "home"), PATH=bin_dir,
                   XDG_CONFIG_HOME=os.path.join(root, "home/.config"),
                   XDG_STATE_HOME=os.path.join(root, "home/.local/state"),
                   HALVANE_TEST_RECORD=os.path.join(root, "record.json"),
                   HALVANE_TEST_CONF=os.path.join(game, "conf.ini"))
        env.pop("WINEPREFIX", None)
        return root, game, env

    def start(self, game, env, *actions):
        import subprocess
        p = subprocess.run([e2e.BIN, "--game-folder", game, *actions], capture_output=True, env=env, timeout=60)
        return p.returncode, p.stderr.decode("utf-8")

    def record(self, env):
        """What the started launcher recorded (it runs detached: waited for)."""
        path = env["HALVANE_TEST_RECORD"]
        for _ in range(200):
            if os.path.exists(path):
                with open(path) as f:
                    return json.load(f)
            time.sleep(0.05)
        return None

    def test_each_place_starts_the_game_its_way_after_the_save(self):
        for name, folder, files, launchers, program, argv, prefix in CASES:
            root, game, env = self.layout(folder, files, launchers)
            actions = ["--set", "FullScreen=0"]
            if program:
                actions += ["--game-program", os.path.join(game, program)]
            status, errors = self.start(game, env, *actions, "--save-and-start")
            self.check(f"{name}: status and messages", (status, errors), (0, ""))
            got = self.record(env)
            self.check(f"{name}: a launcher ran", got is not None, True)
            if got is None:
                continue
            self.check(f"{name}: arguments", got["argv"], [a.replace("@ROOT@", root) for a in argv])
            self.check(f"{name}: current folder", got["cwd"], game)
            self.check(f"{name}: WINEPREFIX", got["WINEPREFIX"], prefix and prefix.replace("@ROOT@", root))
            self.check(f"{name}: the save came first", "FullScreen=0\r\n" in got["conf"], True)

    def test_the_program_chosen_once_is_remembered_for_the_folder(self):
        name, folder, files, launchers, program, argv, prefix = CASES[-1]
        root, game, env = self.layout(folder, files, launchers)
        self.start(game, env, "--game-program", os.path.join(game, program), "--save-and-start")
        os.remove(env["HALVANE_TEST_RECORD"]) if self.record(env) else None
        status, errors = self.start(game, env, "--save-and-start")
        self.check("second start: status and messages", (status, errors), (0, ""))
        got = self.record(env)
        self.check("second start: the remembered program", got and got["argv"],
                   [a.replace("@ROOT@", root) for a in argv])

    def test_what_cannot_start_says_why(self):
        wine_files = {"home/.wine/system.reg": REG}
        before = e2e.read_bytes(os.path.join(e2e.EXAMPLE, "conf.ini"))
        cases = [
            # name, folder, files, launchers, actions, status, message, saved
            ("no program chosen", WINE, wine_files, LAUNCHERS, [], 1,
             "error: Не выбрана программа игры (*.exe).", False),
            ("no wine", WINE, wine_files, ["steam"], ["--game-program", "@GAME@/il2fb.exe"], 1,
             'error: Запуск игры недоступен: не найдена программа "wine".', False),
            ("no place", "home/il2", {}, LAUNCHERS, [], 1,
             "error: Запуск игры недоступен: папка игры не в библиотеке Steam, не в игре Lutris, не в бутылке "
             "Bottles и не в префиксе Wine.", False),
            ("Steam knows no such game", f"{STEAM}/common/{GAME}", {}, LAUNCHERS, [], 1,
             f'error: Запуск игры недоступен: Steam не знает игры в папке "{GAME}" (нет её appmanifest_*.acf в '
             "библиотеке).", False),
        ]
        for name, folder, files, launchers, actions, status, message, saved in cases:
            root, game, env = self.layout(folder, files, launchers)
            actions = [a.replace("@GAME@", game) for a in actions]
            got = self.start(game, env, "--set", "FullScreen=0", *actions, "--save-and-start")
            self.check(f"{name}: status and message", got, (status, message + "\n"))
            self.check(f"{name}: nothing saved", e2e.read_bytes(os.path.join(game, "conf.ini")) == before, not saved)

        # A launcher that cannot run: the save is done and stays, the message
        # names what was tried.
        root, game, env = self.layout(WINE, wine_files, [])
        with open(os.path.join(root, "bin", "wine"), "w") as f:
            f.write("#!/nonexistent/interpreter\n")
        os.chmod(os.path.join(root, "bin", "wine"), stat.S_IRWXU)
        status, errors = self.start(game, env, "--set", "FullScreen=0", "--game-program",
                                    os.path.join(game, "il2fb.exe"), "--save-and-start")
        self.check("launcher fails: status", status, 1)
        self.check("launcher fails: what was tried",
                   f"Игра не запущена: WINEPREFIX={root}/home/.wine wine {game}/il2fb.exe (в папке {game}) — "
                   in errors and "Изменения записаны." in errors, True)
        self.check("launcher fails: the save stays",
                   b"FullScreen=0\r\n" in e2e.read_bytes(os.path.join(game, "conf.ini")), True)


if __name__ == "__main__":
    e2e.main()
