#!/bin/bash
# The page "Сеть" through the real window: the octet boxes driven by keys,
# the local address written back (or not), and a localHost that stops the
# load pass.
set -euo pipefail
: "${HALVANE_BIN:?}" "${HALVANE_EXAMPLES_DIR:?}"

exec python3 - "$HALVANE_BIN" "$HALVANE_EXAMPLES_DIR/game" <<'PYTHON'
import json, re, shutil, subprocess, sys, tempfile

BIN, EXAMPLE = sys.argv[1], sys.argv[2]
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


def run(args, local_host=None):
    """Runs the program on a copy of the example game; local_host replaces the
    example's localHost line. Returns exit status, stderr lines, the last dump
    and the conf.ini bytes before and after."""
    with tempfile.TemporaryDirectory() as tmp:
        game = f"{tmp}/game"
        shutil.copytree(EXAMPLE, game)
        with open(f"{game}/conf.ini", "rb") as f:
            before = f.read()
        if local_host is not None:
            before = re.sub(rb"(?m)^localHost=[^\r\n]*", b"localHost=" + local_host, before)
            with open(f"{game}/conf.ini", "wb") as f:
                f.write(before)
        p = subprocess.run([BIN, "--game-folder", game, *args], capture_output=True, timeout=60)
        with open(f"{game}/conf.ini", "rb") as f:
            after = f.read()
    dumps = [json.loads(line) for line in p.stdout.decode().splitlines() if line.startswith("{")]
    return p.returncode, p.stderr.decode().splitlines(), dumps[-1] if dumps else None, before, after


def local_host(conf):
    found = re.findall(rb"(?m)^localHost=([^\r\n]*)", conf)
    return found[0].decode() if found else None


def octets(dump):
    return [dump["controls"][f"IP{n}"]["text"] for n in range(4)]


def stored(dump):
    return [dump["controls"][f"IP{n}"]["value"] for n in range(4)]


# The example holds localHost=192.168.0.12.
cases = [
    # name, args, local_host, status, stderr, octet texts, stored values, localHost after
    ("set as a user, then save", ["--set", "IP0=10", "--set", "IP3=200", "--save", "--dump"], None,
     0, [], ["10", "168", "0", "200"], [10, 168, 0, 200], "10.168.0.200"),
    ("zeros write nothing", ["--set", "IP0=0", "--set", "IP1=0", "--set", "IP2=0", "--set", "IP3=0", "--save",
                             "--dump"], None,
     0, [], ["0", "0", "0", "0"], [0, 0, 0, 0], "192.168.0.12"),
    ("typed beyond Max, Enter clamps", ["--key", "IP0=Backspace", "--key", "IP0=Backspace", "--key",
                                        "IP0=Backspace", "--type", "IP0=9999", "--key", "IP0=Enter", "--dump"], None,
     0, [], ["255", "168", "0", "12"], [255, 168, 0, 12], "192.168.0.12"),
    ("letters and blanks are not taken", ["--type", "IP2=a 1", "--dump"], None,
     0, [], ["192", "168", "01", "12"], [192, 168, 0, 12], "192.168.0.12"),
    ("stepping keys", ["--key", "IP3=Up", "--key", "IP2=PageDown", "--key", "IP1=PageUp", "--dump"], None,
     0, [], ["192", "173", "0", "13"], [192, 173, 0, 13], "192.168.0.12"),
    ("a non-number is reported, not stored", ["--set", "IP1=abc", "--dump"], None,
     1, ["error: 'abc' is not a valid floating point value."], ["192", "abc", "0", "12"], [192, 168, 0, 12],
     "192.168.0.12"),
    ("a host name stops the load pass", ["--dump"], b"10.game.net",
     1, ["error: 'game' is not a valid integer value."], ["10", "0", "0", "0"], [10, 0, 0, 0], "10.game.net"),
    ("more than four parts", ["--save", "--dump"], b"1.2.3.4.5",
     0, [], ["1", "2", "3", "4"], [1, 2, 3, 4], "1.2.3.4"),
]

for name, args, host, status, errors, texts, values, after_host in cases:
    rc, err, dump, before, after = run(args, host)
    check(f"{name}: exit status", rc, status)
    check(f"{name}: stderr", err, errors)
    if dump is None:
        failures.append(f"{name}: no dump")
        continue
    check(f"{name}: octet texts", octets(dump), texts)
    check(f"{name}: stored octets", stored(dump), values)
    check(f"{name}: localHost", local_host(after), after_host)

# The load pass stopped at localHost: the rows after it keep their form
# defaults (the example has SkinDownload=1, the form leaves it unchecked).
rc, err, dump, before, after = run(["--dump"], b"game")
check("stopped load: SkinDownload", dump["controls"]["SkinDownload"]["checked"], False)


def net_section(conf):
    return re.search(rb"(?ms)^\[NET\]\r\n(.*?)\r\n\r\n", conf).group(1).split(b"\r\n")


# A save changes no line of [NET] but localHost's.
rc, err, dump, before, after = run(["--set", "IP2=77", "--save"])
changed = [(a, b) for a, b in zip(net_section(before), net_section(after)) if a != b]
check("save: [NET] lines", len(net_section(after)), len(net_section(before)))
check("save: changed lines", changed, [(b"localHost=192.168.0.12", b"localHost=192.168.77.12")])

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("network: all cases passed")
PYTHON
