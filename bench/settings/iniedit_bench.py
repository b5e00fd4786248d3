#!/usr/bin/env python3
"""Times iniedit's edits against its get on the same file, and its peak memory, on large settings files.

Three shapes of file, each at the sizes asked for (MB): many small sections, one section of many keys,
and one key that stands twice, at the section's first and last line. Each run times get, set, delete and
erase once, in turn (every edit on a fresh copy of the file), so that a change of the machine's load
meets them all alike; the figures are the medians of the runs. Speed is given as the ratio of each edit
to get in the same run; memory as the peak resident size beyond that of iniedit reading a one-line
file, against the file's size.

Usage: iniedit_bench.py [--wine PREFIX] [--sizes 1,10,50] [--runs 5] [--timeout 300] INIEDIT [LABEL=INIEDIT ...]
Several builds of iniedit (LABEL=PATH, say before=/tmp/old/iniedit) are measured in the same run.
With --wine, the programs are Windows programs run by wine64 in that prefix (scripts/wine-prefix).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SHAPES = ["many small sections", "one section of many keys", "a repeated key far apart"]


def write_sections(path, size):
    count = 0
    with open(path, "wb") as out:
        written = 0
        while written < size:
            chunk = b"".join(b"[Section%07d]\r\nname=value %07d\r\npath=C:\\Program Files\\Tool\r\n\r\n" % (i, i)
                             for i in range(count, count + 10000))
            out.write(chunk)
            written += len(chunk)
            count += 10000
    middle = b"Section%07d" % (count // 2)
    return count, [[b"get", middle, b"name"], [b"set", middle, b"name", b"new"], [b"delete", middle, b"name"],
                   [b"erase", middle]]


def write_keys(path, size, repeated):
    count = 0
    with open(path, "wb") as out:
        out.write(b"[Main]\r\n")
        if repeated:
            out.write(b"dup=first\r\n")
        written = 0
        while written < size:
            chunk = b"".join(b"key%07d=value %07d\r\n" % (i, i) for i in range(count, count + 10000))
            out.write(chunk)
            written += len(chunk)
            count += 10000
        if repeated:
            out.write(b"dup=last\r\n")
    key = b"dup" if repeated else b"key%07d" % (count // 2)
    return count, [[b"get", b"Main", key], [b"set", b"Main", key, b"new"], [b"delete", b"Main", key],
                   [b"erase", b"Main"]]


def writer(shape):
    if shape == "many small sections":
        return write_sections
    return lambda path, size: write_keys(path, size, shape == "a repeated key far apart")


class Runner:
    def __init__(self, program, wine_prefix, timeout):
        self.program = program
        self.timeout = timeout
        self.env = dict(os.environ)
        self.prefix = []
        if wine_prefix:
            self.env.update(WINEPREFIX=wine_prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
            self.prefix = ["/usr/lib/wine/wine64"]

    def name(self, path):
        return ("Z:" + path.replace("/", "\\")) if self.prefix else path

    def run(self, file, args):
        """Seconds and peak resident kilobytes of one run, or None for a run that failed or timed out."""
        command = self.prefix + [self.program, self.name(file)] + [a.decode() for a in args]
        start = time.monotonic()
        # Not a pipe: a Wine server the program starts keeps its standard error open.
        errors = tempfile.TemporaryFile()
        process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL, stderr=errors)
        deadline = start + self.timeout
        while True:
            pid, status, usage = os.wait4(process.pid, os.WNOHANG)
            if pid != 0:
                break
            if time.monotonic() > deadline:
                process.kill()
                os.wait4(process.pid, 0)
                errors.close()
                return None
            time.sleep(0.01)
        seconds = time.monotonic() - start
        errors.seek(0)
        error = errors.read().decode(errors="replace").strip()
        errors.close()
        if os.waitstatus_to_exitcode(status) != 0:
            print(f"    {args[0].decode()}: exit {os.waitstatus_to_exitcode(status)} {error[:200]}", file=sys.stderr)
            return None
        return seconds, usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--wine", metavar="PREFIX")
    parser.add_argument("--sizes", default="1,10,50")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--timeout", type=float, default=300)
    parser.add_argument("--shapes", default=",".join(SHAPES))
    parser.add_argument("programs", nargs="+")
    options = parser.parse_args()
    builds = []
    for entry in options.programs:
        label, _, path = entry.rpartition("=")
        builds.append((label or "iniedit", Runner(os.path.abspath(path), options.wine, options.timeout)))

    work = tempfile.mkdtemp(prefix="iniedit-bench-")
    try:
        tiny = os.path.join(work, "tiny.ini")
        with open(tiny, "wb") as out:
            out.write(b"[A]\r\nk=1\r\n")
        bases = {}
        for label, runner in builds:
            bases[label] = min(runner.run(tiny, [b"get", b"A", b"k"])[1] for _ in range(3))
        print("build       shape                     MB    get s   set/get delete/get erase/get"
              "   memory beyond base / file size (get set delete erase)")
        for shape in options.shapes.split(","):
            for megabytes in (float(s) for s in options.sizes.split(",")):
                source = os.path.join(work, "source.ini")
                _, commands = writer(shape)(source, int(megabytes * 1024 * 1024))
                size = os.path.getsize(source)
                edited = os.path.join(work, "edited.ini")
                figures = {label: {c[0]: [] for c in commands} for label, _ in builds}
                failed = {label: set() for label, _ in builds}
                for _ in range(options.runs):
                    for label, runner in builds:
                        for command in commands:
                            kind = command[0]
                            if kind in failed[label]:
                                continue
                            shutil.copyfile(source, edited)
                            result = runner.run(edited, command)
                            if result is None:
                                failed[label].add(kind)
                            else:
                                figures[label][kind].append(result)
                for label, _ in builds:
                    row = figures[label]
                    get = statistics.median(s for s, _ in row[b"get"]) if row[b"get"] else None
                    ratios = []
                    memory = []
                    for command in commands:
                        kind = command[0]
                        if not row[kind]:
                            if kind != b"get":
                                ratios.append(f">{options.timeout:.0f}s")
                            memory.append("-")
                            continue
                        seconds = statistics.median(s for s, _ in row[kind])
                        peak = max(k for _, k in row[kind])
                        memory.append(f"{max(peak - bases[label], 0) * 1024 / size:.1f}")
                        if kind != b"get":
                            ratios.append(f"{seconds / get:.1f}" if get else f"{seconds:.1f} s")
                    get_text = f"{get:.2f}" if get is not None else "-"
                    print(f"{label:11} {shape:25} {size / 1048576:5.1f} {get_text:>7} {ratios[0]:>8} {ratios[1]:>10}"
                          f" {ratios[2]:>9}   {' '.join(memory)}", flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
