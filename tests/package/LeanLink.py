#!/usr/bin/env python3
"""The launcher's link map holds none of the toolchain's parts that the launcher does without: the C++
library's old reference-counted string and the exceptions that keep their messages in it,
std::system_error, and the library's terminate handler with its demangler (launcher/LeanRuntime.cpp
brings lighter versions); zlib's CRC-32 object with its tables (picture/ZlibCrc32.cpp stands in); and
any part of a POSIX threads library (the win32 thread model needs none).

Usage: LeanLink.py LINK_MAP"""
import re
import sys

# Archive members that, once linked, bring the rest: by archive, the members (None: any member).
HEAVY = {
    "libstdc++.a": {"cow-string-inst.o", "cow-stdexcept.o", "system_error.o", "vterminate.o", "cp-demangle.o"},
    "libz.a": {"crc32.o"},
    "libpthread.a": None,
    "libwinpthread.a": None,
}


def main():
    with open(sys.argv[1], encoding="utf-8", errors="replace") as file:
        text = file.read()
    # The map's list of archive members taken in, one per line, with what asked for each.
    linked = re.findall(r"^\S*?([^/\s]+\.a)\(([^)]+)\)\n\s+(\S.*)$", text, re.MULTILINE)
    found = [(archive, member, why) for archive, member, why in linked
             if archive in HEAVY and (HEAVY[archive] is None or member in HEAVY[archive])]
    for archive, member, why in found:
        print(f"{sys.argv[1]}: {archive}'s {member} is linked, asked for by {why}")
    if not any(archive == "libstdc++.a" for archive, _, _ in linked):
        print(f"{sys.argv[1]}: no member of libstdc++ listed; is this a link map?")
        return 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
