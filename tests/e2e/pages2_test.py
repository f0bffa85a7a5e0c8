"""The pages "Звук", "Общие" and "DGen" through the real window: what a
conf.ini loads as, that a save with no edit leaves it, where the keys the
player sets go, and the labels of the two DGen track bars."""

import halvane_e2e as e2e

DISTANCE = "Среднее расстояние до цели в миссиях (км) = "
FLAK = "Среднее кол-во ЗА на маршруте и в районе цели = "

# One key in the file: what the control shows (a save with no edit leaves
# the line as it is). A value no item of a list stands for (OWN) is one more
# item, with the file's text, selected.
OWN = "one more item with the file's text"
CASES = [
    # section, key in the file, value, control, shown
    ("sound", "SamplingRate", "1", "SamplingRate", False),
    ("sound", "SamplingRate", "3", "SamplingRate", False),
    ("sound", "SamplingRate", "2", "SamplingRate", True),
    ("sound", "MusicVolume", "20", "MusicVolume", 14),
    ("sound", "MusicVolume", "-3", "MusicVolume", 0),
    ("sound", "Speakers", "9", "Speakers", OWN),
    ("sound", "soundflags.forceeax1", "0", "SFforceEAX1", False),
    ("sound", "SoundUse", "true", "SoundUse", True),
    ("game", "SubTitlesLines", "1", "SubTitlesLines", 0),
    ("game", "SubTitlesLines", "0", "SubTitlesLines", OWN),
    ("game", "SubTitlesLines", "11", "SubTitlesLines", OWN),
    ("game", "NoSubtitles", "1", "NoSubTitles", True),
    ("game", "IconTypes", "4", "iconTypes", OWN),
    ("game", "eventlog", "журнал боёв.lst", "eventlog", "журнал боёв.lst"),
    ("game", "eventlog", "", "eventlog", ""),
    ("rts", "ProcessAffinityMask", "2", "ProcessAffinityMask", 1),
    ("rts", "MOUSEUSE", "0", "mouseUse", 0),
    ("rts", "JoyUse", "0", "joyUse", False),
    ("DGen", "NoBadWeather", "0", "NoBadWeather", True),
    ("DGen", "noairfieldhighlight", "", "NoAirfieldHighlight", True),
    ("DGen", "MissionDistance", "5", "Label19", DISTANCE + "10"),
    ("DGen", "MissionDistance", "400", "Label19", DISTANCE + "300"),
    ("DGen", "MaxFLAK", "0", "Label21", FLAK + "0"),
    ("DGen", "MaxFLAK", "250", "Label21", FLAK + "100"),
    ("DGen", "AirIntensity", "low", "AirIntensity", 3),
    ("DGen", "GroundIntensity", "VeryHigh", "GroundIntensity", 3),
    ("DGen", "CampaignAI", "Hard", "CampaignAI", 2),
    ("DGen", "CampaignLength", "Huge", "CampaignLength", 5),
    ("DGen", "PromotionRate", "1", "PromotionRate", OWN),
    ("DGen", "PromotionRate", "1.25", "PromotionRate", OWN),
    ("DGen", "PromotionRate", "2.5", "PromotionRate", 20),
    ("DGen", "SlowFire", "0", "SlowFire", OWN),
    ("DGen", "SlowFire", "10", "SlowFire", 9),
    ("DGen", "RandomFlights", "6", "RandomFlights", OWN),
    ("DGen", "Maxbomberskill", "-1", "Maxbomberskill", OWN),
]

# Texts whose letters are easy to get wrong: Cyrillic "ЕАХ", en dashes, the
# trailing space, two blanks in items. (control, field, item index or None, text)
TEXTS = [
    ("SEextrender", "text", None, "Использовать внешний рендер для \u0415\u0410\u0425."),
    ("SoundSetupId", "items", 7, "7 = только \u0415\u0410\u04251 (встроенные звуковые карты)"),
    ("SFhardware", "text", None, "Использовать аппаратное ускорение EAX."),
    ("SEocclusions", "text", None, "EAX \u2013 учитывать препятствия на пути звука."),
    ("PTTMode", "text", None, 'PTT - "Push To Talk" \u2013 включать "сетевой телефон" на передачу нажатием кнопки.'),
    ("SEacoustics", "text", None, "Использовать EAX-акустику (отражения звука). "),
    ("iconTypes", "items", 0, "0  = выкл."),
    ("AirIntensity", "items", 0, "Low  = не надо, игнорировать RandomFlights."),
    ("CampaignLength", "items", 4, "VeryLong  = по умолчанию"),
    ("ObjectVolume", "hint", None,
     "ObjectVolume - Громкость объектов. Если у Вас проблемы со слышимостью ТС, то убавьте именно это значение."),
    ("a3dgunners", "hint", None, "3dgunners"),
    ("MScrash", "hint", None, "MusState.crash"),
    ("SFreversestereo", "hint", None, "SoundFlags.reversestereo"),
]


class Pages2Test(e2e.TestCase):
    def run_on(self, lines, *actions):
        """Runs the program on a scratch game holding `lines` as conf.ini;
        gives the first dump and the saved file's entries by section."""
        folder = self.scratch_game_with(lines)
        result = e2e.run(folder, *actions)
        self.assertEqual(result.status, 0, f"{actions}: {result.errors}")
        dump = result.dumps[0] if "--dump" in actions else None
        return dump, e2e.entries_by_section(e2e.read_bytes(f"{folder}/conf.ini"))

    def scratch_game_with(self, lines):
        return e2e.scratch_game(self, e2e.join_lines(lines))

    def test_defaults_and_save_order(self):
        """A conf.ini without the four sections: the form defaults, and a save
        with no edit adds nothing; once the player set every control, a save
        adds every key in the save pass's order."""
        lines = e2e.without_sections(e2e.example_lines(), ["sound", "game", "rts", "dgen"])
        dump, saved = self.run_on(lines, "--dump", "--save")
        controls = dump["controls"]
        defaults = e2e.reference_values("pages2_defaults.txt")
        for name, expected in defaults:
            self.check(f"default {name}", controls[name][e2e.state(controls[name])], expected)
        self.check("sections added by a save with no edit",
                   [s for s in ("game", "sound", "rts", "dgen") if s in saved], [])
        actions = []
        for name, _ in defaults:
            c = controls[name]
            other = {"check": lambda: int(not c["checked"]),
                     "list": lambda: 1 if c["index"] == 0 else 0,
                     "bar": lambda: c["max"] if c["position"] == c["min"] else c["min"],
                     "edit": lambda: "x.lst"}.get(c["kind"])
            if other:
                actions += ["--set", f"{name}={other()}"]
        _, saved = self.run_on(lines, *actions, "--save")
        for section, expected in e2e.reference_sections("pages2_written.txt").items():
            self.check(f"[{section}] keys written", [k for k, _ in saved.get(section, [])], expected)

    def test_one_key(self):
        for section, key, value, control, shown in CASES:
            case = f"[{section}] {key}={value}"
            with self.subTest(case):
                dump, saved = self.run_on(e2e.with_entry(e2e.example_lines(), section, key, value), "--dump", "--save")
                entry = dump["controls"][control]
                if shown == OWN:
                    self.check(f"{case}: {control}", (entry["index"], entry["text"]),
                               (len(entry["items"]) - 1, value))
                else:
                    self.check(f"{case}: {control}", entry[e2e.state(entry)], shown)
                self.check(f"{case}: kept", e2e.entries(saved, section, key), [value])

    def test_presence_boxes(self):
        """Unticking removes the key; an unticked box whose key is absent adds nothing."""
        lines = e2e.with_entry(e2e.example_lines(), "DGen", "UseParachutes", "1")
        lines = e2e.with_entry(lines, "DGen", "NoAirfieldHighlight", None)
        dump, saved = self.run_on(lines, "--dump", "--set", "UseParachutes=0", "--save")
        self.check("UseParachutes present", dump["controls"]["UseParachutes"]["checked"], True)
        self.check("UseParachutes unticked, saved", e2e.entries(saved, "DGen", "UseParachutes"), [])
        self.check("NoAirfieldHighlight absent, saved", e2e.entries(saved, "DGen", "NoAirfieldHighlight"), [])

    def test_labels_and_texts(self):
        """The labels follow the bars as the user moves them; the texts as they stand."""
        dump, _ = self.run_on(e2e.example_lines(), "--set", "MaxFLAK=30", "--set", "MissionDistance=250", "--dump")
        controls = dump["controls"]
        self.check("Label21 after moving MaxFLAK", controls["Label21"]["text"], FLAK + "30")
        self.check("Label19 after moving MissionDistance", controls["Label19"]["text"], DISTANCE + "250")
        for control, field, index, expected in TEXTS:
            got = controls[control][field]
            self.check(f"{control} {field}", got if index is None else got[index], expected)


if __name__ == "__main__":
    e2e.main()
