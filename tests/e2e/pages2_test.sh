#!/bin/bash
# The pages "Звук", "Общие" and "DGen" through the real window: what a
# conf.ini loads as, what the save pass writes back, and the labels of the
# two DGen track bars.
set -euo pipefail
: "${HALVANE_BIN:?}" "${HALVANE_EXAMPLES_DIR:?}"

exec python3 - "$HALVANE_BIN" "$HALVANE_EXAMPLES_DIR/game" <<'PYTHON'
import json, shutil, subprocess, sys, tempfile

BIN, EXAMPLE = sys.argv[1], sys.argv[2]
DISTANCE = "Среднее растояние до цели в миссиях (км) = "
FLAK = "Среднее кол-во ЗА на маршруте и в районе цели = "
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


def example_lines():
    with open(f"{EXAMPLE}/conf.ini", "rb") as f:
        return f.read().decode("cp1251").split("\r\n")


def is_header(line, name=None):
    s = line.strip()
    return s.startswith("[") and s.endswith("]") and (name is None or s[1:-1].lower() == name.lower())


def without_sections(lines, names):
    out, skipping = [], False
    for line in lines:
        if is_header(line):
            skipping = any(is_header(line, n) for n in names)
        if not skipping:
            out.append(line)
    return out


def with_entry(lines, section, key, value):
    """The example file with `key` of `section` holding `value` (None: removed)."""
    out, inside, done = [], False, False
    for line in lines:
        if is_header(line):
            if inside and not done and value is not None:
                while out and out[-1] == "":
                    out.pop()
                out += [f"{key}={value}", ""]
                done = True
            inside = is_header(line, section)
        elif inside and line.split("=", 1)[0].strip().lower() == key.lower():
            if value is not None:
                out.append(f"{key}={value}")
            done = True
            continue
        out.append(line)
    if inside and not done and value is not None:
        out.append(f"{key}={value}")
        done = True
    assert done or value is None, f"no section [{section}]"
    return out


def run(lines, *actions):
    """Runs the program on a scratch game folder holding `lines` as conf.ini;
    gives the first dump and the saved file's sections."""
    folder = tempfile.mkdtemp()
    try:
        shutil.copytree(EXAMPLE, folder, dirs_exist_ok=True)
        with open(f"{folder}/conf.ini", "wb") as f:
            f.write("\r\n".join(lines).encode("cp1251"))
        p = subprocess.run([BIN, "--game-folder", folder, *actions], capture_output=True, timeout=60)
        if p.returncode != 0:
            raise SystemExit(f"{actions}: exit {p.returncode}: {p.stderr.decode(errors='replace')}")
        dump = json.loads(p.stdout.decode().splitlines()[0]) if "--dump" in actions else None
        with open(f"{folder}/conf.ini", "rb") as f:
            return dump, sections_of(f.read().decode("cp1251"))
    finally:
        shutil.rmtree(folder)


def sections_of(text):
    """{lower-case section name: [(key, value), ...] in file order}"""
    sections, current = {}, None
    for line in text.split("\r\n"):
        if is_header(line):
            current = sections.setdefault(line.strip()[1:-1].lower(), [])
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current.append((key, value))
    return sections


def entries(sections, section, key):
    return [v for k, v in sections.get(section.lower(), []) if k.lower() == key.lower()]


def state(control):
    """The one value that matters for a control in a dump entry."""
    kind = control["kind"]
    return {"check": "checked", "list": "index", "bar": "position", "edit": "text", "label": "text"}[kind]


# --- A conf.ini without the four sections: the read defaults, then a save
#     that adds every written key in the save pass's order.
dump, saved = run(without_sections(example_lines(), ["sound", "game", "rts", "dgen"]), "--dump", "--save")
c = dump["controls"]
DEFAULTS = {
    # [Sound]: every box checked but four, lists and bars on their read defaults
    **{n: True for n in ["SoundUse", "SFreversestereo", "RFEnabled", "MScrash", "MFplay", "SamplingRate",
                         "SFhardware", "SFstreams", "SFduplex", "SEacoustics", "SEvolumefx", "AGC", "PTTMode",
                         "SFAutoActivation", "RFPlayClicks", "SFforceEAX1"]},
    **{n: False for n in ["MStakeoff", "MSinflight", "SEocclusions", "SEextrender"]},
    "Speakers": 3, "NumChannels": 1, "SoundSetupId": 8,
    **{n: 8 for n in ["RadioEngine", "MusicVolume", "ObjectVolume", "MasterVolume", "VoiceVolume", "ActLevel",
                      "MicLevel"]},
    "Attenuation": 7,
    # [Game] and [rts], TypeClouds and joyUse standing on other pages
    **{n: True for n in ["HighGore", "Intro", "HakenAllowed", "a3dgunners", "TypeClouds", "joyUse", "trackIRUse"]},
    **{n: False for n in ["Arcade", "NoSubTitles", "NoChatter", "NoHudLog", "NoLensFlare", "eventlogkeep",
                          "ClearCache"]},
    "SubTitlesLines": 4, "iconTypes": 1, "eventlog": "eventlog.lst", "ProcessAffinityMask": 2, "mouseUse": 2,
    # [DGen]
    "NoBadWeather": False, "NoAirfieldHighlight": False, "UseParachutes": False,
    "MissionDistance": 40, "Label19": DISTANCE + "40", "MaxFLAK": 5, "Label21": FLAK + "5",
    "RandomFlights": 1, "Maxbomberskill": 1, "AirIntensity": 1, "GroundIntensity": 1, "CampaignMissions": 1,
    "CampaignAI": 1, "CampaignLength": 4, "SlowFire": 0, "PromotionRate": 9,
}
for name, expected in DEFAULTS.items():
    check(f"default {name}", c[name][state(c[name])], expected)

WRITTEN = {
    "Game": "Arcade=0 HighGore=1 Intro=1 NoSubTitles=0 SubTitlesLines=5 NoChatter=0 NoHUDLog=0 NoLensFlare=0 "
            "iconTypes=1 eventlog=eventlog.lst eventlogkeep=0 HakenAllowed=1 3dgunners=1 ClearCache=0 TypeClouds=1",
    "Sound": "SoundUse=1 Speakers=3 SoundFlags.reversestereo=1 RadioFlags.Enabled=1 RadioEngine=8 MusicVolume=8 "
             "ObjectVolume=8 MusState.TakeOff=0 MusState.InFlight=0 MusState.Crash=1 MusFlags.Play=1 "
             "MasterVolume=8 Attenuation=7 SamplingRate=2 NumChannels=1 SoundExt.Occlusions=0 "
             "SoundFlags.Hardware=1 SoundFlags.Streams=1 SoundFlags.Duplex=1 SoundExt.Acoustics=1 "
             "SoundExt.VolumeFX=1 VoiceVolume=8 SoundExt.ExtRender=0 SoundSetupId=8 AGC=1 PTTMode=1 "
             "SoundFlags.AutoActivation=1 RadioFlags.PlayClicks=1 ActLevel=8 MicLevel=8 SoundFlags.forceEAX1=1",
    "rts": "ProcessAffinityMask=3 mouseUse=2 JoyUse=1 trackIRUse=1",
    "DGen": "MissionDistance=40 RandomFlights=1 MaxFLAK=5 AirIntensity=Medium GroundIntensity=Medium "
            "Maxbomberskill=1 CampaignMissions=Normal CampaignAI=Normal CampaignLength=VeryLong SlowFire=1 "
            "PromotionRate=1.0",
}
for section, expected in WRITTEN.items():
    check(f"[{section}] written", " ".join(f"{k}={v}" for k, v in saved.get(section.lower(), [])), expected)

# --- One key in the file: what the control shows, what the save leaves in the
#     file (None: no entry). Lists left without a selection write nothing.
CASES = [
    # section, key in the file, value, control, shown, written
    ("sound", "SamplingRate", "1", "SamplingRate", False, "1"),
    ("sound", "SamplingRate", "3", "SamplingRate", False, "1"),
    ("sound", "SamplingRate", "2", "SamplingRate", True, "2"),
    ("sound", "MusicVolume", "20", "MusicVolume", 14, "14"),
    ("sound", "MusicVolume", "-3", "MusicVolume", 0, "0"),
    ("sound", "Speakers", "9", "Speakers", -1, "9"),
    ("sound", "soundflags.forceeax1", "0", "SFforceEAX1", False, "0"),
    ("sound", "SoundUse", "true", "SoundUse", True, "1"),
    ("game", "SubTitlesLines", "1", "SubTitlesLines", 0, "1"),
    ("game", "SubTitlesLines", "0", "SubTitlesLines", -1, "0"),
    ("game", "SubTitlesLines", "11", "SubTitlesLines", -1, "11"),
    ("game", "NoSubtitles", "1", "NoSubTitles", True, "1"),
    ("game", "IconTypes", "4", "iconTypes", -1, "4"),
    ("game", "eventlog", "журнал боёв.lst", "eventlog", "журнал боёв.lst", "журнал боёв.lst"),
    ("game", "eventlog", "", "eventlog", "", ""),
    ("rts", "ProcessAffinityMask", "2", "ProcessAffinityMask", 1, "2"),
    ("rts", "MOUSEUSE", "0", "mouseUse", 0, "0"),
    ("rts", "JoyUse", "0", "joyUse", False, "0"),
    ("DGen", "NoBadWeather", "0", "NoBadWeather", True, "1"),
    ("DGen", "noairfieldhighlight", "", "NoAirfieldHighlight", True, "1"),
    ("DGen", "MissionDistance", "5", "Label19", DISTANCE + "10", "10"),
    ("DGen", "MissionDistance", "400", "Label19", DISTANCE + "300", "300"),
    ("DGen", "MaxFLAK", "0", "Label21", FLAK + "0", "0"),
    ("DGen", "MaxFLAK", "250", "Label21", FLAK + "100", "100"),
    ("DGen", "AirIntensity", "low", "AirIntensity", 1, "Medium"),
    ("DGen", "GroundIntensity", "VeryHigh", "GroundIntensity", 1, "Medium"),
    ("DGen", "CampaignAI", "Hard", "CampaignAI", 2, "Hard"),
    ("DGen", "CampaignLength", "Huge", "CampaignLength", 2, "Medium"),
    ("DGen", "PromotionRate", "1", "PromotionRate", -1, "1"),
    ("DGen", "PromotionRate", "1.25", "PromotionRate", -1, "1.25"),
    ("DGen", "PromotionRate", "2.5", "PromotionRate", 20, "2.5"),
    ("DGen", "SlowFire", "0", "SlowFire", -1, "0"),
    ("DGen", "SlowFire", "10", "SlowFire", 9, "10"),
    ("DGen", "RandomFlights", "6", "RandomFlights", -1, "6"),
    ("DGen", "Maxbomberskill", "-1", "Maxbomberskill", -1, "-1"),
]
for section, key, value, control, shown, written in CASES:
    case = f"[{section}] {key}={value}"
    dump, saved = run(with_entry(example_lines(), section, key, value), "--dump", "--save")
    entry = dump["controls"][control]
    check(f"{case}: {control}", entry[state(entry)], shown)
    if entry["kind"] == "list" and shown == -1:
        check(f"{case}: {control} text", entry["text"], "")
    check(f"{case}: written", entries(saved, section, key), [written])

# --- Presence boxes: unticking removes the key; an unticked box whose key is
#     absent adds nothing.
lines = with_entry(with_entry(example_lines(), "DGen", "UseParachutes", "1"), "DGen", "NoAirfieldHighlight", None)
dump, saved = run(lines, "--dump", "--set", "UseParachutes=0", "--save")
check("UseParachutes present", dump["controls"]["UseParachutes"]["checked"], True)
check("UseParachutes unticked, saved", entries(saved, "DGen", "UseParachutes"), [])
check("NoAirfieldHighlight absent, saved", entries(saved, "DGen", "NoAirfieldHighlight"), [])

# --- The labels follow the bars as the user moves them.
dump, _ = run(example_lines(), "--set", "MaxFLAK=30", "--set", "MissionDistance=250", "--dump")
check("Label21 after moving MaxFLAK", dump["controls"]["Label21"]["text"], FLAK + "30")
check("Label19 after moving MissionDistance", dump["controls"]["Label19"]["text"], DISTANCE + "250")

# --- Texts whose letters are easy to get wrong: Cyrillic "ЕАХ", en dashes,
#     the trailing space, two blanks in items.
c = dump["controls"]
TEXTS = [
    (c["SEextrender"]["text"], "Использовать внешний рендер для \u0415\u0410\u0425."),
    (c["SoundSetupId"]["items"][7], "7 = только \u0415\u0410\u04251 (встроенные звуковые карты)"),
    (c["SFhardware"]["text"], "Использовать аппаратное ускорение EAX."),
    (c["SEocclusions"]["text"], "EAX \u2013 use occlusions (object in the way of sound path)."),
    (c["PTTMode"]["text"], 'PTT - "Push To Talk" \u2013 включать "сетевой телефон" на передачу нажатием кнопки.'),
    (c["SEacoustics"]["text"], "Использовать EAX-акустику (отражения звука). "),
    (c["iconTypes"]["items"][0], "0  = выкл."),
    (c["AirIntensity"]["items"][0], "Low  = не надо, игнорировать RandomFlights."),
    (c["CampaignLength"]["items"][4], "VeryLong  = по умолчанию"),
    (c["ObjectVolume"]["hint"],
     "ObjectVolume - Громкость объектов. Если у Вас проблемы со слышимостью ТС, то убавьте именно это значение."),
    (c["a3dgunners"]["hint"], "3dgunners"),
    (c["MScrash"]["hint"], "MusState.crash"),
    (c["SFreversestereo"]["hint"], "SoundFlags.reversestereo"),
]
for got, expected in TEXTS:
    check("text", got, expected)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("pages2: all cases pass")
PYTHON
