"""The page "Сеть" through the real window: the octet boxes driven by keys,
the local address written back (or not), and a localHost the boxes cannot
show, which stays in the file."""

import re

import halvane_e2e as e2e

# The example holds localHost=192.168.0.12.
CASES = [
    # name, actions, localHost in the file (None: the example's), status, stderr,
    # octet texts, stored values, localHost after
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
    ("a host name stays as it is", ["--save", "--dump"], b"10.game.net",
     0, [], ["10", "0", "0", "0"], [10, 0, 0, 0], "10.game.net"),
    ("a host name, then an octet typed", ["--set", "IP3=7", "--save", "--dump"], b"10.game.net",
     0, [], ["10", "0", "0", "7"], [10, 0, 0, 7], "10.0.0.7"),
    ("more than four parts, no edit", ["--save", "--dump"], b"1.2.3.4.5",
     0, [], ["1", "2", "3", "4"], [1, 2, 3, 4], "1.2.3.4.5"),
]


def local_host(conf):
    found = re.findall(rb"(?m)^localHost=([^\r\n]*)", conf)
    return found[0].decode() if found else None


def net_section(conf):
    return re.search(rb"(?ms)^\[NET\]\r\n(.*?)\r\n\r\n", conf).group(1).split(b"\r\n")


class NetworkTest(e2e.TestCase):
    def run_on(self, actions, host=None):
        """Runs the program on a copy of the example game; `host` replaces the
        example's localHost value. Gives the run and conf.ini before and after."""
        before = e2e.example_conf()
        if host is not None:
            before = re.sub(rb"(?m)^localHost=[^\r\n]*", b"localHost=" + host, before)
        folder = e2e.scratch_game(self, before)
        result = e2e.run(folder, *actions)
        return result, before, e2e.read_bytes(f"{folder}/conf.ini")

    def test_octets(self):
        for name, actions, host, status, errors, texts, values, after_host in CASES:
            with self.subTest(name):
                result, _, after = self.run_on(actions, host)
                self.check(f"{name}: exit status", result.status, status)
                self.check(f"{name}: stderr", result.errors, errors)
                self.assertIsNotNone(result.dump, f"{name}: no dump")
                controls = result.dump["controls"]
                self.check(f"{name}: octet texts", [controls[f"IP{n}"]["text"] for n in range(4)], texts)
                self.check(f"{name}: stored octets", [controls[f"IP{n}"]["value"] for n in range(4)], values)
                self.check(f"{name}: localHost", local_host(after), after_host)

    def test_unshown_address_stops_no_load(self):
        """A localHost the boxes cannot show: the rows after it are read (the
        example has SkinDownload=1), and the boxes' hint shows the file's text."""
        result, _, _ = self.run_on(["--dump"], b"game")
        self.check("SkinDownload", result.dump["controls"]["SkinDownload"]["checked"], True)
        self.check("IP0 hint", "localHost=game" in result.dump["controls"]["IP0"]["hint"], True)

    def test_save_changes_only_local_host(self):
        """A save changes no line of [NET] but localHost's."""
        _, before, after = self.run_on(["--set", "IP2=77", "--save"])
        changed = [(a, b) for a, b in zip(net_section(before), net_section(after)) if a != b]
        self.check("save: [NET] lines", len(net_section(after)), len(net_section(before)))
        self.check("save: changed lines", changed, [(b"localHost=192.168.0.12", b"localHost=192.168.77.12")])


if __name__ == "__main__":
    e2e.main()
