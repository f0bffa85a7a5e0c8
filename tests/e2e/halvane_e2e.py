"""Helpers shared by the Python end-to-end tests (tests/e2e/*_test.py).

They run the real binary in automation mode on a scratch copy of a game
folder, parse its JSON dumps, and read conf.ini the way the game writes it:
bytes in Windows-1251, CRLF lines, sections and keys matched case-blind.

CTest passes HALVANE_BIN, HALVANE_EXAMPLES_DIR and HALVANE_SAMPLES_DIR. Each
test file ends with `halvane_e2e.main()`, which runs its unittest cases and
exits with 77 (CTest's "skipped") when every case was skipped.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from dataclasses import dataclass, field

CODEC = "cp1251"
HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77


def _required(name):
    value = os.environ.get(name)
    if not value:
        raise SystemExit(f"{name} is not set (run the test through ctest)")
    return value


BIN = _required("HALVANE_BIN")
EXAMPLE = os.path.join(_required("HALVANE_EXAMPLES_DIR"), "game")
SAMPLES = os.environ.get("HALVANE_SAMPLES_DIR", "")
FIXTURES = os.path.join(os.path.dirname(HERE), "fixtures")


# --- files ----------------------------------------------------------------

def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


def example_conf():
    """The example game's conf.ini as bytes."""
    return read_bytes(os.path.join(EXAMPLE, "conf.ini"))


def example_lines():
    """The example game's conf.ini as text lines (CRLF split)."""
    return example_conf().decode(CODEC).split("\r\n")


def join_lines(lines):
    """Text lines back into conf.ini bytes."""
    return "\r\n".join(lines).encode(CODEC)


def _reference_lines(name):
    """The lines of tests/e2e/data/NAME but blank ones and # comments."""
    with open(os.path.join(HERE, "data", name), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.lstrip().startswith("#")]


def reference_values(name):
    """[(name, value)] of a reference file of `name  JSON value` lines."""
    return [(n, json.loads(v)) for n, v in (line.split(None, 1) for line in _reference_lines(name))]


def reference_sections(name):
    """{lower-case section name: [line, ...]} of a reference file in INI form."""
    sections, current = {}, None
    for line in _reference_lines(name):
        if is_header(line):
            current = sections.setdefault(line[1:-1].lower(), [])
        else:
            current.append(line)
    return sections


def samples_dir(testcase, *parts):
    """The path of a folder of players' real files; skips the calling test
    with a one-line reason when it is not there."""
    path = os.path.join(SAMPLES, *parts) if SAMPLES else ""
    if not path or not os.path.isdir(path):
        testcase.skipTest(f"players' real files not found at {path or '(HALVANE_SAMPLES_DIR unset)'}")
    return path


# --- running the program --------------------------------------------------

@dataclass
class Run:
    status: int
    stdout: str
    errors: list  # the stderr lines
    dumps: list = field(default_factory=list)

    @property
    def dump(self):
        """The last dump, or None."""
        return self.dumps[-1] if self.dumps else None


def scratch_game(testcase, conf=None, source=EXAMPLE):
    """A fresh copy of the game folder `source` (removed when the test ends);
    conf (bytes) replaces its conf.ini when given. Returns the folder."""
    tmp = tempfile.mkdtemp(prefix="halvane-e2e-")
    testcase.addCleanup(shutil.rmtree, tmp, True)
    folder = os.path.join(tmp, "game")
    shutil.copytree(source, folder)
    if conf is not None:
        write_bytes(os.path.join(folder, "conf.ini"), conf)
    return folder


def run(folder, *actions, timeout=60):
    """Runs the program in automation mode on `folder` with `actions`."""
    p = subprocess.run([BIN, "--game-folder", folder, *actions], capture_output=True, timeout=timeout)
    out = p.stdout.decode("utf-8")
    dumps = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    return Run(p.returncode, out, p.stderr.decode("utf-8").splitlines(), dumps)


def state(control):
    """The one value that matters for a control in a dump entry."""
    return {"check": "checked", "list": "index", "bar": "position", "edit": "text", "label": "text"}[control["kind"]]


# --- conf.ini as text -----------------------------------------------------

def is_header(line, name=None):
    s = line.strip()
    return s.startswith("[") and s.endswith("]") and (name is None or s[1:-1].lower() == name.lower())


def without_sections(lines, names):
    """The lines without the named sections (header and body)."""
    out, skipping = [], False
    for line in lines:
        if is_header(line):
            skipping = any(is_header(line, n) for n in names)
        if not skipping:
            out.append(line)
    return out


def with_entry(lines, section, key, value):
    """The lines with `key` of `section` holding `value` (None: removed); a
    missing key is added at the end of its section."""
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


def entries_by_section(data):
    """{lower-case section name: [(key, value), ...] in file order} of
    conf.ini bytes; keys and values as written, blanks kept."""
    sections, current = {}, None
    for line in data.decode(CODEC).split("\r\n"):
        if is_header(line):
            current = sections.setdefault(line.strip()[1:-1].lower(), [])
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current.append((key, value))
    return sections


def entries(sections, section, key):
    """The values of every `key` line of `section` (case-blind)."""
    return [v for k, v in sections.get(section.lower(), []) if k.lower() == key.lower()]


def raw_sections(data):
    """[(lower-case name, or None for the lines before the first header,
    [raw lines with their endings])] of conf.ini bytes."""
    out = [(None, [])]
    for line in data.splitlines(keepends=True):
        s = line.strip()
        if s.startswith(b"[") and s.endswith(b"]"):
            out.append((s[1:-1].decode(CODEC).lower(), []))
        out[-1][1].append(line)
    return out


# --- running the cases ----------------------------------------------------

class TestCase(unittest.TestCase):
    maxDiff = None

    def check(self, what, got, expected):
        """One named check; a failure is reported and the test goes on."""
        with self.subTest(what):
            self.assertEqual(got, expected)

    def changed_lines(self, name, before, after, judged, skipped=()):
        """The lines of the `judged` sections that changed from conf.ini bytes
        `before` to `after`, as (old, new) text. Sections named in `skipped`
        are not looked at; every other section must stay byte for byte, and
        no section may move or change its number of lines or a line ending."""
        changes = []
        old_sections, new_sections = raw_sections(before), raw_sections(after)
        self.check(f"{name}: sections kept in place", [s for s, _ in new_sections[:len(old_sections)]],
                   [s for s, _ in old_sections])
        for (section, old), (_, new) in zip(old_sections, new_sections):
            if section in skipped:
                continue
            if section not in judged:
                self.check(f"{name}: section [{section}] untouched", new, old)
                continue
            if len(new) != len(old):
                self.check(f"{name}: [{section}] number of lines", len(new), len(old))
                continue
            for o, n in zip(old, new):
                if o != n:
                    self.check(f"{name}: line ending of {o!r}", n.endswith(b"\r\n"), o.endswith(b"\r\n"))
                    changes.append((o.rstrip(b"\r\n").decode(CODEC), n.rstrip(b"\r\n").decode(CODEC)))
        return changes


class _Result(unittest.TextTestResult):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.passed_checks = 0

    def addSuccess(self, test):
        super().addSuccess(test)
        self.passed_checks += 1


def main():
    """Runs the calling file's test cases; exits 0 when all passed, 1 on a
    failure, 77 when nothing ran because every case was skipped."""
    program = unittest.main(
        module="__main__", exit=False, verbosity=2,
        testRunner=unittest.TextTestRunner(resultclass=_Result, stream=sys.stdout, verbosity=2))
    result = program.result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.testsRun and result.passed_checks == 0:
        print("every case was skipped")
        sys.exit(SKIPPED)
    sys.exit(0)
