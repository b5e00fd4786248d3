"""What the checks of the shipped exes read from a PE image's headers.

The checksum is computed as the system's imagehlp computes it: the file's 16-bit words added with
their carries folded back, the CheckSum field itself counted as zero, then the file's length.
"""

import struct


def checksum_offset(image):
    pe_offset = struct.unpack_from("<I", image, 0x3C)[0]
    if image[:2] != b"MZ" or image[pe_offset : pe_offset + 4] != b"PE\0\0":
        raise ValueError("no PE image")
    # The signature, the COFF header, then the optional header's CheckSum at offset 64 of it.
    return pe_offset + 4 + 20 + 64


def pe_checksum(image):
    offset = checksum_offset(image)
    data = bytearray(image)
    data[offset : offset + 4] = b"\0\0\0\0"
    if len(data) % 2:
        data.append(0)
    total = sum(struct.unpack(f"<{len(data) // 2}H", data))
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return (total + len(image)) & 0xFFFFFFFF


def optional_header(image):
    return checksum_offset(image) - 64


def stored_checksum(image):
    return struct.unpack_from("<I", image, checksum_offset(image))[0]


def dll_characteristics(image):
    return struct.unpack_from("<H", image, optional_header(image) + 70)[0]


def subsystem_version(image):
    return struct.unpack_from("<HH", image, optional_header(image) + 48)


def os_version(image):
    return struct.unpack_from("<HH", image, optional_header(image) + 40)
