"""The English window: --lang and the locale choose the language, every
control and every box speaks it, the translation file is complete, and what
a save writes into conf.ini does not depend on the language."""

import os
import re
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ET

import halvane_e2e as e2e

CYRILLIC = re.compile("[\u0400-\u04ff]")
# What an English reader stumbles on: Russian quotes, the source's "???",
# two blanks inside a text.
UNENGLISH = re.compile("[\u00ab\u00bb]|\\?\\?\\?|\\S  +\\S")
SOURCE = os.environ.get("HALVANE_SOURCE_DIR", "")
LUPDATE = os.environ.get("HALVANE_LUPDATE", "")

# The same edits saved from a Russian and from an English window. Lists whose
# items name what they write (DGen's keywords, the promotion rate, the screen
# size and colour depth) matter most: their shown texts differ by language.
EDITS = [
    ("campaign lists", ["AirIntensity=2", "GroundIntensity=0", "CampaignMissions=2", "CampaignAI=0",
                        "CampaignLength=4", "PromotionRate=19", "RandomFlights=5", "Maxbomberskill=3",
                        "SlowFire=9"]),
    ("screen and quality lists", ["width=5", "height=6", "ColourBits=0", "TexQual=0", "Water=4",
                                  "VideoSetupId=3", "Effects=2"]),
    ("sound, game and network", ["Speakers=4", "SoundSetupId=7", "SoundUse=0", "iconTypes=3", "mouseUse=0",
                                 "eventlog=журнал.lst", "speed=6", "MaxFLAK=40"]),
    ("curve editor", ["Canal=1", "KL=4", "MaxK=1"]),
]


def run_with(folder, *args, env=None):
    p = subprocess.run([e2e.BIN, "--game-folder", folder, *args], capture_output=True, timeout=60,
                       env=env)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8").splitlines()


def locale_env(**variables):
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANG")}
    env.update(variables)
    return env


class EnglishTest(e2e.TestCase):
    def test_dump_shows_english_on_every_control(self):
        folder = e2e.scratch_game(self)
        dump = e2e.run(folder, "--lang", "en", "--dump").dump
        self.assertTrue(dump["title"].startswith("Halvane \u2014 flight simulator configuration"))
        self.check("status", dump["status"],
                   [" Halvane version 2.55A (21 July 2006)", " Settings handled: 124[+-]31"])
        for name, control in dump["controls"].items():
            texts = [control.get("text", ""), control.get("hint", "")] + control.get("items", [])
            self.check(f"{name} in English", [t for t in texts if CYRILLIC.search(t)], [])
            self.check(f"{name} reads as English", [t for t in texts if UNENGLISH.search(t)], [])
        self.check("an inverted axis", dump["controls"]["Canal"]["items"][-1], "-power (U) on device 0 (inverted)")
        # The same window in Russian, for comparison: the check above can fail.
        russian = e2e.run(folder, "--lang", "ru", "--dump").dump
        self.check("Russian caption", russian["controls"]["SoundUse"]["text"], "Звук включен.")

    def test_the_locale_chooses_unless_lang_does(self):
        folder = e2e.scratch_game(self)
        cases = [
            # environment, arguments, English expected
            ({"LANG": "en_US.UTF-8"}, [], True),
            ({"LANG": "C"}, [], False),
            ({"LANG": "C.UTF-8"}, [], False),
            ({"LANG": "de_DE.UTF-8"}, [], True),
            ({"LANG": "uk_UA.UTF-8"}, [], False),
            ({"LANG": "de_DE.UTF-8"}, ["--lang", "ru"], False),
            ({"LC_ALL": "POSIX", "LANG": "en_GB.UTF-8"}, [], False),
            ({"LC_MESSAGES": "en_GB.UTF-8", "LANG": "ru_RU.UTF-8"}, [], True),
            ({"LANG": "en_US.UTF-8"}, ["--lang", "ru"], False),
            ({"LANG": "ru_RU.UTF-8"}, ["--lang", "en"], True),
        ]
        for variables, args, english in cases:
            status, out, _ = run_with(folder, *args, "--dump", env=locale_env(**variables))
            self.check(f"{variables} {args}: status", status, 0)
            self.check(f"{variables} {args}: English", '"text":"Sound on."' in out, english)

    def test_help_states_the_language_rule(self):
        _, out, _ = run_with(e2e.scratch_game(self), "--help")
        line = " ".join(l.strip() for l in out.splitlines() if "--lang" in l or l.startswith(" " * 21))
        for word in ("Russian", "ru,", "uk", "be", "C", "POSIX", "English for every other"):
            self.assertIn(word, line)
        self.assertNotIn("English when the locale's is", line)

    def test_lang_takes_en_or_ru_only(self):
        folder = e2e.scratch_game(self)
        status, _, errors = run_with(folder, "--lang", "de", "--dump")
        self.check("status", status, 64)
        self.check("message", errors[0], "usage: --lang takes en or ru, not 'de'")

    def test_boxes_on_standard_error_follow_the_language(self):
        cases = [
            ("conf.ini", "en", ['warning: "Conf.ini" not found']),
            ("conf.ini", "ru", ['warning: Не найден "Conf.ini"']),
            ("Users/all.ini", "en", ['warning: "all.ini" not found']),
        ]
        for missing, language, lines in cases:
            folder = e2e.scratch_game(self)
            os.remove(os.path.join(folder, missing))
            status, _, errors = run_with(folder, "--lang", language, "--dump")
            self.check(f"{missing} {language}: status", status, 2)
            self.check(f"{missing} {language}: standard error", errors, lines)
        folder = e2e.scratch_game(self)
        e2e.write_bytes(os.path.join(folder, "Users", "all.ini"), b"[list]\r\npilot\r\n")
        _, _, errors = run_with(folder, "--lang", "en", "--dump")
        self.check("damaged all.ini", errors, ['warning: "all.ini" is damaged: the line [current] is missing.'])

    def test_a_save_writes_the_same_bytes_in_both_languages(self):
        original = e2e.example_conf()
        for name, edits in EDITS:
            written = {}
            for language in ("ru", "en"):
                folder = e2e.scratch_game(self)
                sets = [arg for edit in edits for arg in ("--set", edit)]
                status, _, errors = run_with(folder, "--lang", language, *sets, "--save")
                self.check(f"{name} {language}: status", (status, errors), (0, []))
                written[language] = e2e.read_bytes(os.path.join(folder, "conf.ini"))
            self.assertNotEqual(written["ru"], original, name)
            self.check(f"{name}: the same bytes", written["en"], written["ru"])

    def test_the_translation_file_has_every_text_and_no_stale_one(self):
        if not (SOURCE and LUPDATE):
            self.skipTest("HALVANE_SOURCE_DIR or HALVANE_LUPDATE unset")
        tmp = tempfile.mkdtemp(prefix="halvane-ts-")
        self.addCleanup(shutil.rmtree, tmp, True)
        ts = os.path.join(tmp, "halvane_en.ts")
        shutil.copy(os.path.join(SOURCE, "translations", "halvane_en.ts"), ts)
        # What lupdate finds in the sources now, obsolete entries kept.
        p = subprocess.run([LUPDATE, "-silent", "-locations", "none", "-source-language", "ru",
                            os.path.join(SOURCE, "src"), "-ts", ts], capture_output=True, timeout=120)
        self.check("lupdate status", (p.returncode, p.stderr.decode()), (0, ""))
        problems = []
        for context in ET.parse(ts).getroot().iter("context"):
            for message in context.iter("message"):
                translation = message.find("translation")
                kind = translation.get("type")
                if kind or not (translation.text or "").strip():
                    problems.append(f'{context.findtext("name")}: {kind or "empty"}: {message.findtext("source")}')
        self.check("unfinished, obsolete or empty entries", problems, [])


if __name__ == "__main__":
    e2e.main()
