#!/usr/bin/env python3
"""Finds the system calls of a save in strace logs (strace -f -qq -y).

  strace_calls.py plan LOAD_LOG SAVE_LOG GAME_DIR
      One line per call of the save: SYSCALL N KIND SIGNATURE_ID, where N
      counts that system call in the main thread (strace's when=N), KIND is
      "read" (a read or an open for reading: the save may do without it or
      fail with an error of its own) or "write", and the id names the call for
      `hit`. LOAD_LOG is a run that only loads; the save's calls are those of
      SAVE_LOG that touch GAME_DIR beyond the ones the load made, minus the
      verification's reads that follow the save.

  strace_calls.py hit LOG SYSCALL SIGNATURE_ID GAME_DIR
      Exit 0 when the call strace marked (INJECTED) in LOG is the one named.

  strace_calls.py reads LOG PATH
      How many times the file PATH was opened and read from (a log of
      openat, read and close): one read of the file, however many read
      calls it takes.
"""
import hashlib
import re
import sys

CALL = re.compile(r'^(\d+)\s+(\w+)\((.*)$')
RESUMED = re.compile(r'^(\d+)\s+<\.\.\. (\w+) resumed>(.*)$')


def calls(path):
    """(syscall, text, injected) of the main thread, unfinished calls joined."""
    main = None
    pending = {}
    out = []
    with open(path, encoding='utf-8', errors='replace') as log:
        for line in log:
            line = line.rstrip('\n')
            m = CALL.match(line)
            r = RESUMED.match(line)
            if m:
                pid, name, rest = m.groups()
                if main is None:
                    main = pid
                if rest.endswith('<unfinished ...>'):
                    pending[pid] = (name, rest[:-len('<unfinished ...>')])
                    continue
            elif r:
                pid, name, tail = r.groups()
                if pid not in pending:
                    continue
                name, head = pending.pop(pid)
                rest = head + tail
            else:
                continue
            if pid == main:
                out.append((name, rest, rest.endswith('(INJECTED)')))
    return out


def without_result(rest):
    """The arguments with their closing parenthesis: the result is what
    follows the last ") = " (the bytes of a write may hold one)."""
    head, sep, _ = rest.rpartition(') = ')
    return head + ')' if sep else rest


def signature(name, rest, game_dir):
    """The call without what differs between runs: the game folder, fd
    numbers, the return value, the temporary file's process number."""
    args = without_result(rest.replace(game_dir, 'GAME'))
    args = re.sub(r'AT_FDCWD<[^>]*>', 'AT_FDCWD', args)
    args = re.sub(r'\b\d+<', '<', args)
    args = re.sub(r'\.tmp-\d+-\d+', '.tmp-P-N', args)
    args = re.sub(r'/#\d+>', '/#INODE>', args)  # an unnamed temporary file
    if name == 'read':
        # A failed read shows its buffer's address instead of the bytes.
        args = re.sub(r'^(<[^>]*>), .*, (\d+)\)$', r'\1, BUF, \2)', args)
    return name + '(' + args


def touches(rest, game_dir):
    args = without_result(rest)
    args = re.sub(r'AT_FDCWD<[^>]*>', 'AT_FDCWD', args)
    return ('"' + game_dir) in args or ('<' + game_dir) in args


def numbered(log, game_dir):
    """Every main-thread call with its per-syscall number, and for those that
    touch the game folder an id: signature hash and occurrence."""
    count = {}
    seen = {}
    out = []
    for name, rest, injected in calls(log):
        count[name] = count.get(name, 0) + 1
        ident = None
        if touches(rest, game_dir):
            sig = signature(name, rest, game_dir)
            seen[sig] = seen.get(sig, 0) + 1
            ident = hashlib.sha1(sig.encode()).hexdigest()[:12] + '.' + str(seen[sig])
        out.append((name, count[name], rest, ident, injected))
    return out


def plan(load_log, save_log, game_dir):
    loaded = sum(1 for c in numbered(load_log, game_dir) if c[3])
    ours = [c for c in numbered(save_log, game_dir) if c[3]][loaded:]
    renamed = False
    for name, n, rest, ident, _ in ours:
        # The verification after the save reads the listing and the user list.
        if name == 'openat' and ('"conf.ini"' in rest or '/Users/' in rest):
            continue
        if name == 'read' and renamed:
            continue
        renamed = renamed or name in ('rename', 'renameat', 'renameat2')
        reading = name == 'read' or (name == 'openat' and not re.search(r'O_WRONLY|O_RDWR|O_CREAT', rest))
        print(name, n, 'read' if reading else 'write', ident)


def hit(log, syscall, ident, game_dir):
    for name, _, _, got, injected in numbered(log, game_dir):
        if injected:
            return name == syscall and got == ident
    return False


def reads(log, path):
    opened = {}   # fd -> read from yet
    passes = 0
    for name, rest, _ in calls(log):
        result = re.match(r'-?\d+', rest.rpartition(') = ')[2])
        if name == 'openat' and ('"' + path + '"') in rest and not re.search(r'O_WRONLY|O_RDWR', rest):
            if result and int(result.group(0)) >= 0:
                opened[int(result.group(0))] = False
        elif name in ('read', 'close'):
            fd = re.match(r'(\d+)', rest)
            fd = int(fd.group(1)) if fd else -1
            if fd not in opened:
                continue
            if name == 'read' and not opened[fd]:
                opened[fd] = True
                passes += 1
            elif name == 'close':
                del opened[fd]
    return passes


if __name__ == '__main__':
    if sys.argv[1] == 'reads':
        print(reads(sys.argv[2], sys.argv[3]))
    elif sys.argv[1] == 'plan':
        plan(*sys.argv[2:5])
    elif sys.argv[1] == 'hit':
        sys.exit(0 if hit(*sys.argv[2:6]) else 1)
    else:
        sys.exit(__doc__)
