#!/usr/bin/env python3
"""The launcher imports no call that creates, writes, moves or deletes a file: it only reads its
settings and pictures. Its import table (objdump -p) must name none of the system's file-writing
calls, from kernel32 or from the C runtime.

CreateFileW stays: it opens the files read, and the import table cannot tell how. The C runtime's
fwrite and fprintf stay too: the runtime's own error reports write to the standard error stream it
was given, and open no file.

Usage: ReadOnlyImports.py OBJDUMP EXE"""
import re
import subprocess
import sys

WRITING = {
    # kernel32
    "WriteFile", "WriteFileEx", "WriteFileGather", "ReplaceFileA", "ReplaceFileW", "MoveFileA", "MoveFileW",
    "MoveFileExA", "MoveFileExW", "MoveFileWithProgressA", "MoveFileWithProgressW", "MoveFileTransactedA",
    "MoveFileTransactedW", "DeleteFileA", "DeleteFileW", "DeleteFileTransactedA", "DeleteFileTransactedW",
    "GetTempFileNameA", "GetTempFileNameW", "CopyFileA", "CopyFileW", "CopyFileExA", "CopyFileExW", "CopyFile2",
    "CreateDirectoryA", "CreateDirectoryW", "CreateDirectoryExA", "CreateDirectoryExW", "RemoveDirectoryA",
    "RemoveDirectoryW", "SetEndOfFile", "SetFileValidData", "SetFileAttributesA", "SetFileAttributesW",
    "SetFileInformationByHandle", "SetFileTime", "FlushFileBuffers", "CreateHardLinkA", "CreateHardLinkW",
    "CreateSymbolicLinkA", "CreateSymbolicLinkW",
    # the C runtime
    "fopen", "_wfopen", "_fsopen", "_wfsopen", "freopen", "_wfreopen", "_open", "_wopen", "_sopen", "_wsopen",
    "_creat", "_wcreat", "_write", "_unlink", "_wunlink", "remove", "_wremove", "rename", "_wrename", "_mkdir",
    "_wmkdir", "_rmdir", "_wrmdir", "_chsize", "_chmod", "_wchmod", "tmpfile", "_tempnam", "_wtempnam",
}


def main():
    objdump, exe = sys.argv[1:3]
    table = subprocess.run([objdump, "-p", exe], check=True, capture_output=True, text=True).stdout
    # The import tables list each call as: hint, then name.
    imports = set(re.findall(r"^\s+[0-9a-f]+\s+\d+\s+(\w+)$", table, re.MULTILINE))
    if "ReadFile" not in imports:
        print(f"{exe}: no ReadFile among {len(imports)} imports; is this objdump's table of a Windows program?")
        return 1
    found = sorted(imports & WRITING)
    for name in found:
        print(f"{exe} imports {name}, which changes files")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
