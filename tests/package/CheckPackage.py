"""Checks the shipped zips of one width:
CheckPackage.py PROCESSOR NAME ZIP TESTED_EXE INI PNG CLIENT_HEADER BRAND_ZIP SPLASHBRAND_EXE MESSAGES
                INIEDIT_ZIP INIEDIT_EXE LICENSE NOTICES MAPS

The launcher's zip must hold the folder NAME with exactly its files: NAME.exe byte for byte the exe
the end-to-end tests ran, built for PROCESSOR (i686 or x86_64) and stripped of symbols, the sample
settings file as NAME.ini with CR LF line ends, the picture, the header splashclient.h, the licence and
the third-party notices. splashbrand's and iniedit's zips hold their exe as built, the licence and the
notices; splashbrand's also the launcher's tables of texts (the folder MESSAGES), each as
messages/TAG.txt with CR LF line ends, the templates of a vendor's translation. No exe carries a
time stamp, and every zip lists its entries in a fixed order with a fixed time, so the same sources
give the same bytes. Every exe carries a true checksum, is marked as scanners expect of a program for
Windows 7 and later (Terminal Server aware, relocatable, no-execute compatible, high-entropy addresses
at 64 bits, subsystem and system version 6.1) and links the stack protector's own guard, not libssp.
The notices name the libraries each exe's link map (in the folder MAPS) shows, with the licence texts
they ask for.
"""

import re
import struct
import sys
import zipfile
from pathlib import Path

from Notices import notice_faults
from PeImage import dll_characteristics, os_version, pe_checksum, stored_checksum, subsystem_version

MACHINES = {"i686": 0x14C, "x86_64": 0x8664}
TERMINAL_SERVER_AWARE = 0x8000
DYNAMIC_BASE = 0x0040
NX_COMPAT = 0x0100
HIGH_ENTROPY_VA = 0x0020
FIXED_TIME = (1980, 1, 1, 0, 0, 0)


def coff_header(exe):
    """Machine, TimeDateStamp, PointerToSymbolTable and NumberOfSymbols of a PE image, or None."""
    pe_offset = struct.unpack_from("<I", exe, 0x3C)[0]
    if exe[:2] != b"MZ" or exe[pe_offset : pe_offset + 4] != b"PE\0\0":
        return None
    machine, _, time_stamp, symbol_table, symbol_count = struct.unpack_from("<HHIII", exe, pe_offset + 4)
    return machine, time_stamp, symbol_table, symbol_count


def zip_faults(zip_path, expected, machine):
    """The entries, in this order, with these bytes and the fixed time; then each exe's header."""
    with zipfile.ZipFile(zip_path) as archive:
        names = archive.namelist()
        if names != list(expected):
            return [f"holds {names}, expected {list(expected)} in this order"]
        found = [
            f"{name} differs from {source}"
            for name, source in expected.items()
            if archive.read(name) != Path(source).read_bytes()
        ]
        found += [
            f"{info.filename} is dated {info.date_time}, not {FIXED_TIME}"
            for info in archive.infolist()
            if info.date_time != FIXED_TIME
        ]
        for name in (name for name in names if name.endswith(".exe")):
            found += exe_faults(name, archive.read(name), machine)
        for name in (name for name in names if name.endswith(".ini") or "/messages/" in name):
            rest = archive.read(name).replace(b"\r\n", b"")
            if b"\n" in rest or b"\r" in rest:
                found.append(f"{name} has a line that does not end in CR LF")
    return found


def exe_faults(name, exe, machine):
    header = coff_header(exe)
    if header is None:
        return [f"{name} is no PE image"]
    exe_machine, time_stamp, symbol_table, symbol_count = header
    found = []
    if exe_machine != machine:
        found.append(f"{name} is built for machine {exe_machine:#x}, not {machine:#x}")
    if time_stamp:
        found.append(f"{name} carries the time stamp {time_stamp:#x}")
    if symbol_table or symbol_count:
        found.append(f"{name} carries a symbol table of {symbol_count} symbols")
    if stored_checksum(exe) != pe_checksum(exe):
        found.append(f"{name}'s checksum reads {stored_checksum(exe):#010x}, its image's {pe_checksum(exe):#010x}")
    marks = TERMINAL_SERVER_AWARE | DYNAMIC_BASE | NX_COMPAT | (HIGH_ENTROPY_VA if machine == MACHINES["x86_64"] else 0)
    if dll_characteristics(exe) & marks != marks:
        missing = marks & ~dll_characteristics(exe)
        found.append(f"{name}'s DllCharacteristics {dll_characteristics(exe):#06x} lack {missing:#06x}")
    for what, version in (("subsystem", subsystem_version(exe)), ("system", os_version(exe))):
        if version != (6, 1):
            found.append(f"{name} asks for {what} version {version[0]}.{version[1]}, not 6.1")
    return found


def guard_faults(exe, link_map):
    """The stack protector's guard comes from the programs' own object, libssp stays out."""
    found = []
    if "stack_guard.dir/win32/StackGuard.cpp.obj" not in link_map:
        found.append(f"{exe} does not link the stack protector's guard (platform/win32/StackGuard.cpp)")
    if re.search(r"^/\S+/libssp\.a\(", link_map, re.M):
        found.append(f"{exe} links libssp")
    return found


def faults(processor, name, zip_path, tested_exe, ini, png, client_header, brand_zip, splashbrand_exe, messages,
           iniedit_zip, iniedit_exe, licence, notices, maps):
    def shipped(folder, files):
        return {**{f"{folder}/{entry}": source for entry, source in files.items()},
                f"{folder}/LICENSE.txt": licence, f"{folder}/THIRD-PARTY-NOTICES.txt": notices}

    zips = {
        zip_path: shipped(name, {f"{name}.exe": tested_exe, f"{name}.ini": ini, "splash.png": png,
                                 "splashclient.h": client_header}),
        brand_zip: shipped("splashbrand", {"splashbrand.exe": splashbrand_exe,
                                           **{f"messages/{table.name}": table
                                              for table in sorted(Path(messages).glob("*.txt"))}}),
        iniedit_zip: shipped("iniedit", {"iniedit.exe": iniedit_exe}),
    }
    machine = MACHINES[processor]
    found = [f"{path}: {fault}" for path, expected in zips.items() for fault in zip_faults(path, expected, machine)]
    notices_text = Path(notices).read_text()
    for exe, program in (("splashlauncher.exe", "splashlauncher"), ("iniedit.exe", "iniedit"),
                         ("splashbrand.exe", "splashbrand")):
        link_map = (Path(maps) / f"{program}.map").read_text()
        found += [f"{notices}: {fault}" for fault in notice_faults(notices_text, exe, link_map)]
        found += guard_faults(exe, link_map)
    return found


if __name__ == "__main__":
    problems = faults(*sys.argv[1:])
    for problem in problems:
        print(problem, file=sys.stderr)
    sys.exit(1 if problems else 0)
