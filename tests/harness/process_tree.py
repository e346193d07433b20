"""A program's whole process tree as /proc shows it: its processes, CPU time and memory."""

import os

TICKS = os.sysconf("SC_CLK_TCK")
PAGE_KIB = os.sysconf("SC_PAGE_SIZE") // 1024


def _stat(pid):
    """The fields of /proc/pid/stat after the command name (state is [0]), or None."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return None
    return stat[stat.rindex(")") + 2:].split()


def tree(pid):
    """pid and every live process descending from it."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            fields = _stat(entry)
            if fields and fields[0] != "Z":
                parents.setdefault(int(fields[1]), []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(parents.get(p, []))
    return found


def cpu_seconds(pid):
    """CPU time of pid and its descendants so far: the live ones' own, and what pid's ended
    children used (once collected)."""
    total = 0
    for p in tree(pid):
        fields = _stat(p)
        if fields:
            # utime, stime, cutime, cstime
            total += sum(int(v) for v in fields[11:15])
    return total / TICKS


def resident_kib(pid):
    """Resident memory of pid and its descendants now, in KiB."""
    total = 0
    for p in tree(pid):
        try:
            with open(f"/proc/{p}/statm") as f:
                total += int(f.read().split()[1]) * PAGE_KIB
        except OSError:
            pass
    return total


def names(pid):
    """The command names in the tree below pid (pid itself left out)."""
    found = []
    for p in tree(pid)[1:]:
        try:
            with open(f"/proc/{p}/comm") as f:
                found.append(f.read().strip())
        except OSError:
            pass
    return found


def alive(pid):
    fields = _stat(pid)
    return fields is not None and fields[0] != "Z"
