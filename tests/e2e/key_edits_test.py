"""--set-key and --remove-key: a key no page owns changes or goes on its own
line only, whatever the spacing and comments around it; a key a page owns,
a key that is not there to remove and malformed arguments are usage errors
(64) that write nothing."""

import os

import halvane_e2e as e2e

# The example's conf.ini with a player's comment and untidy spacing in [chat].
UNTIDY = e2e.example_conf().replace(b"[chat]\r\nregion=0\r\n", b"[chat]\r\n; my own region\r\n  region =\t0  \r\nlimit = 5 \n")


def replaced(old, new):
    return lambda before: before.replace(old, new)


CASES = [
    # name, actions, status, text the error names (or None), the file after (None: unchanged)
    ("a value, spacing kept", ["--set-key", "chat/region=3"], 0, None,
     replaced(b"  region =\t0  \r\n", b"  region =\t3  \r\n")),
    ("names as the game compares them", ["--set-key", " CHAT / Region =3"], 0, None,
     replaced(b"  region =\t0  \r\n", b"  region =\t3  \r\n")),
    ("a line with LF only", ["--set-key", "chat/limit=6"], 0, None, replaced(b"limit = 5 \n", b"limit = 6 \n")),
    ("a new key after the section's last entry", ["--set-key", "chat/mine=a=b"], 0, None,
     replaced(b"limit = 5 \n", b"limit = 5 \nmine=a=b\r\n")),
    ("a removal", ["--remove-key", "DeviceLink/port"], 0, None,
     replaced(b"[DeviceLink]\r\nport=\r\n", b"[DeviceLink]\r\n")),
    ("added, then removed again", ["--set-key", "chat/mine=1", "--remove-key", "chat/mine"], 0, None, None),
    ("a key a page owns", ["--set-key", "window/fullscreen=0"], 64, "--set FullScreen=", None),
    ("a key a page owns, removed", ["--remove-key", "rts_joystick/FF"], 64, "--set FF=", None),
    ("a key that is not there", ["--remove-key", "chat/nothing"], 64, "no key", None),
    ("no slash", ["--set-key", "chatregion=3"], 64, "SECTION/KEY=VALUE", None),
    ("no value", ["--set-key", "chat/region"], 64, "SECTION/KEY=VALUE", None),
    ("an empty key", ["--set-key", "chat/ =1"], 64, "key is empty", None),
    ("a key like a header", ["--set-key", "chat/[a=1"], 64, "starts with", None),
    ("a bracket in the section", ["--remove-key", "a]b/c"], 64, "holds ']'", None),
    ("a line break in the value", ["--set-key", "chat/region=1\n2"], 64, "line break", None),
]


class KeyEditsTest(e2e.TestCase):
    def test_key_edits(self):
        for name, actions, status, error, after in CASES:
            with self.subTest(name):
                folder = e2e.scratch_game(self, UNTIDY)
                conf = os.path.join(folder, "conf.ini")
                result = e2e.run(folder, *actions, "--save")
                self.check(f"{name}: status", result.status, status)
                if error is None:
                    self.check(f"{name}: no message", result.errors, [])
                else:
                    self.assertTrue(result.errors and result.errors[0].startswith("usage: ")
                                    and error in result.errors[0], f"{name}: {result.errors}")
                expected = UNTIDY if after is None else after(UNTIDY)
                if after is not None:
                    self.assertNotEqual(expected, UNTIDY, f"{name}: the case changes nothing")
                self.check(f"{name}: conf.ini", e2e.read_bytes(conf), expected)


if __name__ == "__main__":
    e2e.main()
