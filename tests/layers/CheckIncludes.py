#!/usr/bin/env python3
"""CheckIncludes.py SOURCE_DIR: fails when a library's source includes a header of a library above it.

The rooms of the house, from the bottom up; a room's sources include their own room's headers and those
of rooms on lower levels only, never one on their own level or above. README states the same order.
"""
import re
import sys
from pathlib import Path

LEVELS = [
    ["platform"],
    ["strings", "windows", "picture"],
    ["settings", "gui"],
    ["launcher/trace", "launcher/watch", "tools/iniedit", "tools/splashbrand"],
    ["launcher/start"],
    ["launcher/splash"],
    ["launcher"],
]
LEVEL_OF = {room: level for level, rooms in enumerate(LEVELS) for room in rooms}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def room_of(path):
    """The room a path relative to the source folder lies in, or None."""
    for room in sorted(LEVEL_OF, key=len, reverse=True):
        if path == room or path.startswith(room + "/"):
            return room
    return None


def faults(source_dir):
    found = []
    for room in LEVEL_OF:
        folder = source_dir / room
        if not folder.is_dir():
            found.append(f"{room}/: no such folder")
            continue
        for file in sorted(folder.rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            name = file.relative_to(source_dir).as_posix()
            for header in INCLUDE.findall(file.read_text(encoding="utf-8")):
                # A name without a folder is one beside the file.
                if "/" not in header:
                    if not (file.parent / header).is_file():
                        found.append(f"{name}: includes \"{header}\", which is not beside it")
                    continue
                included = room_of(header)
                if included is None:
                    found.append(f"{name}: includes \"{header}\", of no room")
                elif included != room and LEVEL_OF[included] >= LEVEL_OF[room]:
                    found.append(f"{name}: includes \"{header}\": {included}/ is not below {room}/")
    return found


def main():
    found = faults(Path(sys.argv[1]))
    for fault in found:
        print(fault)
    if found:
        sys.exit(1)
    print(f"every include of {len(LEVEL_OF)} rooms points down")


if __name__ == "__main__":
    main()
