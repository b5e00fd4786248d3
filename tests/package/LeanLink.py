#!/usr/bin/env python3
"""The launcher's link map holds none of the C++ library's parts that it brings lighter versions of
(launcher/LeanRuntime.cpp): the old reference-counted string and the exceptions that keep their
messages in it, std::system_error, and the library's terminate handler with its demangler.

Usage: LeanLink.py LINK_MAP"""
import re
import sys

# Each is an object of libstdc++.a that, once linked, brings the rest.
HEAVY = ["cow-string-inst.o", "cow-stdexcept.o", "system_error.o", "vterminate.o", "cp-demangle.o"]


def main():
    with open(sys.argv[1], encoding="utf-8", errors="replace") as file:
        text = file.read()
    # The map's list of archive members taken in, one per line, with what asked for each.
    linked = re.findall(r"^\S*libstdc\+\+\.a\(([^)]+)\)\n\s+(\S.*)$", text, re.MULTILINE)
    found = [(member, why) for member, why in linked if member in HEAVY]
    for member, why in found:
        print(f"{sys.argv[1]}: libstdc++'s {member} is linked, asked for by {why}")
    if not linked:
        print(f"{sys.argv[1]}: no member of libstdc++ listed; is this a link map?")
        return 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
