// A Windows program's image as splashbrand checks and writes it: its headers, signature and checksum.
#include "ExeImage.h"

#include <algorithm>

namespace splashbrand {

namespace {

constexpr std::size_t kPeOffsetField = 0x3C;
constexpr std::size_t kCoffHeaderSize = 24;
constexpr std::uint16_t kExecutableImage = 0x0002;
constexpr std::uint16_t kDll = 0x2000;
constexpr std::uint16_t kPe32 = 0x10B;
constexpr std::uint16_t kPe32Plus = 0x20B;
// Offsets within the optional header.
constexpr std::size_t kCheckSumField = 64;
constexpr std::size_t kSizeOfHeadersField = 60;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kCertificateTableEntry = 4;

// Where the optional header begins (after the PE signature and the COFF header).
std::size_t OptionalHeader(ByteView exe) {
  return Read32(exe, kPeOffsetField) + kCoffHeaderSize;
}

} // namespace

std::wstring ExecutableFault(ByteView file) {
  if (file.size() < kPeOffsetField + 4 || file[0] != 'M' || file[1] != 'Z') {
    return L"not a Windows executable";
  }
  const std::size_t peOffset = Read32(file, kPeOffsetField);
  if (peOffset > file.size() || file.size() - peOffset < kCoffHeaderSize ||
      Read32(file, peOffset) != 0x00004550) {
    return L"not a Windows executable (no PE header)";
  }
  const std::uint16_t characteristics = Read16(file, peOffset + 22);
  if (!(characteristics & kExecutableImage) || (characteristics & kDll)) {
    return L"not a Windows program (.exe)";
  }
  const std::size_t optionalSize = Read16(file, peOffset + 20);
  const std::size_t optional = peOffset + kCoffHeaderSize;
  if (optionalSize < kCheckSumField + 4 || file.size() - optional < optionalSize) {
    return L"not a Windows executable (its optional header is cut short)";
  }
  return {};
}

UnsignedImage WithoutCertificateTable(ByteView exe) {
  UnsignedImage result;
  const std::size_t peOffset = Read32(exe, kPeOffsetField);
  const std::size_t optional = OptionalHeader(exe);
  const std::size_t optionalSize = Read16(exe, peOffset + 20);
  const std::uint16_t magic = Read16(exe, optional);
  const std::size_t countField = magic == kPe32Plus ? 108 : 92;
  const bool knownMagic = magic == kPe32 || magic == kPe32Plus;
  const std::size_t entry = optional + countField + 4 + kCertificateTableEntry * 8;
  result.bytes.assign(exe.begin(), exe.end());
  if (!knownMagic || optionalSize < entry + 8 - optional || Read32(exe, optional + countField) <= 4) {
    return result;
  }
  const std::size_t tableOffset = Read32(exe, entry);
  const std::size_t tableSize = Read32(exe, entry + 4);
  if (tableOffset == 0 && tableSize == 0) {
    return result;
  }
  // The end of the headers and of every section's bytes in the file: the table lies beyond.
  // 64 bits: an offset and a size of 32 bits each may sum past a 32-bit size_t.
  std::uint64_t contentEnd = Read32(exe, optional + kSizeOfHeadersField);
  const std::size_t sections = optional + optionalSize;
  const std::size_t sectionCount = Read16(exe, peOffset + 6);
  if (sections > exe.size() || (exe.size() - sections) / kSectionHeaderSize < sectionCount) {
    result.fault = L"its section table runs past the end of the file";
    return result;
  }
  // The headers end no earlier than the section table, whatever SizeOfHeaders says.
  contentEnd = std::max<std::uint64_t>(contentEnd, sections + sectionCount * kSectionHeaderSize);
  for (std::size_t index = 0; index < sectionCount; ++index) {
    const std::size_t header = sections + index * kSectionHeaderSize;
    const std::uint64_t rawSize = Read32(exe, header + 16);
    const std::uint64_t rawOffset = Read32(exe, header + 20);
    if (rawSize != 0) {
      contentEnd = std::max(contentEnd, rawOffset + rawSize);
    }
  }
  if (tableOffset > exe.size() || exe.size() - tableOffset < tableSize) {
    result.fault = L"its certificate table (signature) runs past the end of the file";
    return result;
  }
  if (tableOffset < contentEnd) {
    result.fault = L"its certificate table (signature) lies within its headers or sections";
    return result;
  }
  result.bytes.erase(result.bytes.begin() + static_cast<std::ptrdiff_t>(tableOffset),
                     result.bytes.begin() + static_cast<std::ptrdiff_t>(tableOffset + tableSize));
  Write32(result.bytes, entry, 0);
  Write32(result.bytes, entry + 4, 0);
  result.wasSigned = true;
  return result;
}

std::uint32_t PeChecksum(ByteView exe) {
  const std::size_t field = OptionalHeader(exe) + kCheckSumField;
  // The field's own bytes count as zero wherever they lie: a header at an odd offset puts them across
  // two words of the sum.
  const auto byte = [&](std::size_t at) -> std::uint32_t {
    return at < exe.size() && (at < field || at >= field + 4) ? exe[at] : 0;
  };
  std::uint64_t sum = 0;
  for (std::size_t at = 0; at < exe.size(); at += 2) {
    sum += byte(at) | byte(at + 1) << 8;
    sum = (sum & 0xFFFF) + (sum >> 16);
  }
  sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint32_t>(sum + exe.size());
}

void WriteChecksum(Bytes& exe) {
  Write32(exe, OptionalHeader(exe) + kCheckSumField, PeChecksum(exe));
}

} // namespace splashbrand
