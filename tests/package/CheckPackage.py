"""Checks the shipped zip: CheckPackage.py ZIP TESTED_EXE INI PNG

The zip must hold the launcher's folder with exactly its three files: the exe byte for byte the one
the end-to-end tests ran, built for i386 and stripped of symbols, and the sample settings file and
picture.
"""

import struct
import sys
import zipfile
from pathlib import Path

I386_MACHINE = 0x14C
EXE = "splashlauncher/splashlauncher.exe"


def coff_header(exe):
    """Machine, PointerToSymbolTable and NumberOfSymbols of a PE image, or None for anything else."""
    pe_offset = struct.unpack_from("<I", exe, 0x3C)[0]
    if exe[:2] != b"MZ" or exe[pe_offset : pe_offset + 4] != b"PE\0\0":
        return None
    machine, _, _, symbol_table, symbol_count = struct.unpack_from("<HHIII", exe, pe_offset + 4)
    return machine, symbol_table, symbol_count


def faults(zip_path, tested_exe, ini, png):
    expected = {
        EXE: tested_exe,
        "splashlauncher/splashlauncher.ini": ini,
        "splashlauncher/splash.png": png,
    }
    with zipfile.ZipFile(zip_path) as archive:
        files = sorted(name for name in archive.namelist() if not name.endswith("/"))
        if files != sorted(expected):
            return [f"holds {files}, expected {sorted(expected)}"]
        found = [
            f"{name} differs from {source}"
            for name, source in expected.items()
            if archive.read(name) != Path(source).read_bytes()
        ]
        header = coff_header(archive.read(EXE))
    if header is None:
        return found + [f"{EXE} is no PE image"]
    machine, symbol_table, symbol_count = header
    if machine != I386_MACHINE:
        found.append(f"{EXE} is built for machine {machine:#x}, not i386")
    if symbol_table or symbol_count:
        found.append(f"{EXE} carries a symbol table of {symbol_count} symbols")
    return found


if __name__ == "__main__":
    problems = faults(*sys.argv[1:])
    for problem in problems:
        print(f"{sys.argv[1]}: {problem}", file=sys.stderr)
    sys.exit(1 if problems else 0)
