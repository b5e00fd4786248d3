"""Makes a zip whose bytes depend on its entries' names and contents only:
ReproducibleZip.py ZIP NAME=FILE...

Entries are written in the order given, each dated 1980-01-01 00:00 (the earliest time a zip holds) with
the same attributes, so two builds of the same sources give the same zip wherever and whenever they run.
"""

import sys
import zipfile
from pathlib import Path

FIXED_TIME = (1980, 1, 1, 0, 0, 0)
UNIX = 3
REGULAR_FILE_RW_R_R = 0o100644


def make_zip(zip_path, entries):
    partial = Path(zip_path + ".partial")
    with zipfile.ZipFile(partial, "w") as archive:
        for entry in entries:
            name, _, source = entry.partition("=")
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.create_system = UNIX
            info.external_attr = REGULAR_FILE_RW_R_R << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, Path(source).read_bytes(), compresslevel=9)
    partial.replace(zip_path)


if __name__ == "__main__":
    make_zip(sys.argv[1], sys.argv[2:])
