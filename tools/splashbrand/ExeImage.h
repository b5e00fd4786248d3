// A Windows program's image as splashbrand checks and writes it: its headers, signature and checksum.
#pragma once

#include "ByteReader.h"

#include <cstdint>
#include <string>

namespace splashbrand {

// Why a file is no Windows program (an .exe, not a DLL), or an empty text when it is one.
std::wstring ExecutableFault(ByteView file);

// An exe's bytes without its certificate table (the signature), or why it cannot be removed.
struct UnsignedImage {
  Bytes bytes;
  // Whether there was a table: branding voids a signature, so the output must be signed anew.
  bool wasSigned = false;
  std::wstring fault;
};

// Removes the certificate table of a Windows program (ExecutableFault found none) and clears its entry
// in the header's data directory. The table lies past the sections, where the signing tools put it; one
// within the headers or a section, or running past the file's end, is a fault.
UnsignedImage WithoutCertificateTable(ByteView exe);

// The image's checksum as the system computes it (imagehlp's CheckSumMappedFile): the 16-bit words
// of the file summed with their carries folded back, the CheckSum field counted as zero, plus the
// file's length.
std::uint32_t PeChecksum(ByteView exe);

// Writes that checksum into the header's CheckSum field.
void WriteChecksum(Bytes& exe);

} // namespace splashbrand
