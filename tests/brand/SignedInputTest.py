"""splashbrand on a signed launcher, checked with osslsigncode:
SignedInputTest.py WORK LAUNCHER_EXE SPLASHBRAND_EXE EMULATOR...

The launcher is signed with a certificate made for the run. Branding it must write the output without
the certificate table (its data directory entry cleared, the table gone from the file), with a true
checksum, say so on its standard error and exit 0; and the output, signed anew, must verify.
"""

import shutil
import struct
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "package"))
from PeImage import pe_checksum, checksum_offset  # noqa: E402

NOTICE = "the input was signed; its signature is removed: sign the output\n"


def run(*command, check=True):
    result = subprocess.run([str(part) for part in command], capture_output=True, text=True)
    if check and result.returncode != 0:
        raise SystemExit(f"{command[0]} failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    return result


def certificate_entry(image):
    """The certificate table's data directory entry: (file offset, size)."""
    optional = checksum_offset(image) - 64
    magic = struct.unpack_from("<H", image, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    return struct.unpack_from("<II", image, directories + 4 * 8)


def sections_end(image):
    """Where the last section's bytes end in the file."""
    pe_offset = struct.unpack_from("<I", image, 0x3C)[0]
    count, _, _, _, optional_size = struct.unpack_from("<HIIIH", image, pe_offset + 6)
    table = pe_offset + 24 + optional_size
    ends = [sum(struct.unpack_from("<II", image, table + index * 40 + 16)) for index in range(count)]
    return max(ends)


def sign(work, exe, out):
    run("osslsigncode", "sign", "-certs", work / "cert.pem", "-key", work / "key.pem", "-n", "splashlauncher test",
        "-h", "sha256", "-in", exe, "-out", out)


def verify(work, exe):
    return run("osslsigncode", "verify", "-CAfile", work / "cert.pem", "-in", exe, check=False)


def faults(work, launcher, splashbrand, emulator):
    work = Path(work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", work / "key.pem", "-out",
        work / "cert.pem", "-days", "2", "-subj", "/CN=splashlauncher test")
    signed = work / "signed.exe"
    sign(work, launcher, signed)
    found = []
    if verify(work, signed).returncode != 0:
        return [f"the signed input does not verify:\n{verify(work, signed).stdout}"]
    branded = work / "branded.exe"
    result = run(*emulator, splashbrand, signed, branded, "--product", "Acme Viewer", "--version", "2.0.0.0",
                 check=False)
    if result.returncode != 0:
        return [f"splashbrand exited {result.returncode}: {result.stderr}"]
    if result.stderr != NOTICE:
        found.append(f"splashbrand said {result.stderr!r}, expected {NOTICE!r}")
    image = branded.read_bytes()
    if certificate_entry(image) != (0, 0):
        found.append(f"the certificate table's entry is {certificate_entry(image)}, not cleared")
    if len(image) != sections_end(image):
        found.append(f"{len(image) - sections_end(image)} bytes follow the last section")
    stored = struct.unpack_from("<I", image, checksum_offset(image))[0]
    if stored != pe_checksum(image):
        found.append(f"the checksum reads {stored:#010x}, the image's is {pe_checksum(image):#010x}")
    checked = verify(work, branded)
    if checked.returncode == 0 or "No signature found" not in checked.stdout + checked.stderr:
        found.append(f"osslsigncode finds a signature in the output:\n{checked.stdout}{checked.stderr}")
    # osslsigncode's own reading of the sum: one line where the stored and computed sums agree (2.9), or
    # the two of them; a version that reads no sum of an unsigned file leaves the check above.
    lines = [line for line in checked.stdout.splitlines() if "PE checksum" in line]
    sums = {line.split(":")[1].split()[0] for line in lines}
    if len(sums) > 1 or "MISMATCH" in checked.stdout:
        found.append(f"osslsigncode reads the checksums {lines}")
    resigned = work / "resigned.exe"
    sign(work, branded, resigned)
    checked = verify(work, resigned)
    if checked.returncode != 0:
        found.append(f"the output, signed anew, does not verify:\n{checked.stdout}{checked.stderr}")
    return found


if __name__ == "__main__":
    problems = faults(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
    for problem in problems:
        print(problem, file=sys.stderr)
    sys.exit(1 if problems else 0)
