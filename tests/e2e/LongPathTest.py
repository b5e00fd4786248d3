"""The launcher installed in a folder whose path is longer than MAX_PATH (260 characters):
LongPathTest.py WORK LAUNCHER_EXE TARGET_EXE EMULATOR...

It must find its own name, its settings file and its picture there, and start the program that a
FullPath longer than MAX_PATH names. Wine's CreateProcessW takes no program path longer than MAX_PATH
(error 2, with the "\\\\?\\" form too), so this test starts the launcher through Wine's loader, which
does, from the Linux side; and the program's own file lies at a short path, which the long FullPath
reaches through the deep folder and back.

- With a good picture, the program is started with the FullPath as written on its command line, and
  the launcher ends by itself with exit code 0 once the program's window shows.
- With a damaged picture, the picture's error box holds the launcher open after the program's window
  shows: the picture in the deep folder was found and read.
"""

import shutil
import subprocess
import sys
import time
from pathlib import Path, PureWindowsPath

DEPTH = 6
SCRIPT = "0 TApplication - shown\n1500 TMainForm - shown\n4000 exit\n"
PNG = (Path(__file__).resolve().parents[2] / "examples" / "splash.png").read_bytes()


def windows_path(path):
    """How Wine names a Linux path: under the drive Z:, which is the root."""
    return str(PureWindowsPath("Z:\\", *Path(path).resolve().parts[1:]))


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def lay_out(work, launcher, target, picture):
    shutil.rmtree(work, ignore_errors=True)
    deep = work
    for depth in range(DEPTH):
        deep = deep / f"a folder name of fifty characters for depth {depth}____"
    app = deep / "app"
    app.mkdir(parents=True)
    exe = app / Path(launcher).name
    shutil.copyfile(launcher, exe)
    (app / "splash.png").write_bytes(picture)
    program = work / "program"
    program.mkdir()
    shutil.copyfile(target, program / "viewer.exe")
    (program / "windows.txt").write_text(SCRIPT)
    # From the deep folder up to the work folder again, then to the program.
    full_path = windows_path(app) + "\\.." * (DEPTH + 1) + "\\program\\viewer.exe"
    exe.with_suffix(".ini").write_bytes(f"[Delphi]\r\nFullPath={full_path}\r\n".encode())
    return exe, program / "record.txt", full_path


def case_faults(work, launcher, target, emulator, picture, ends_by_itself):
    exe, record, full_path = lay_out(work, launcher, target, picture)
    found = []
    if len(windows_path(exe)) <= 260 or len(full_path) <= 260:
        return [f"the paths are not longer than MAX_PATH: {len(windows_path(exe))}, {len(full_path)}"]
    process = subprocess.Popen([*emulator, str(exe)], cwd=work)
    try:
        if not wait_for(record.exists, 20):
            return ["the program was not started"]
        command_line = next(line.split("=", 1)[1] for line in record.read_text().splitlines()
                            if line.startswith("command_line="))
        if command_line != f'"{full_path}" /ns':
            found.append(f"the program's command line is {command_line!r}")
        if ends_by_itself:
            try:
                if process.wait(20) != 0:
                    found.append(f"the launcher's exit code is {process.returncode}")
            except subprocess.TimeoutExpired:
                found.append("the launcher did not end once the program's window showed")
        else:
            time.sleep(4)
            if process.poll() is not None:
                found.append("the launcher ended: no box held it, so its picture was not read")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    return found


def faults(work, launcher, target, emulator):
    work = Path(work)
    found = [f"good picture: {fault}" for fault in case_faults(work / "good", launcher, target, emulator, PNG, True)]
    found += [f"damaged picture: {fault}"
              for fault in case_faults(work / "damaged", launcher, target, emulator, b"not a picture", False)]
    return found


if __name__ == "__main__":
    problems = faults(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
    for problem in problems:
        print(problem, file=sys.stderr)
    sys.exit(1 if problems else 0)
