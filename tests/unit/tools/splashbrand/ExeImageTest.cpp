// A program's certificate table removed, damaged tables refused, and the PE checksum.
#include "ExeImage.h"

#include <gtest/gtest.h>

namespace splashbrand {
namespace {

constexpr std::size_t kPeOffset = 0x40;
constexpr std::size_t kOptional = kPeOffset + 24;
constexpr std::size_t kCertificateEntry = kOptional + 96 + 4 * 8;
constexpr std::size_t kImageSize = 0x400;

// A PE32 program of one section, its headers in the first 0x200 bytes and the section's bytes in the
// next, with a certificate table of `tableSize` bytes at `tableOffset` when that is not 0.
Bytes Program(std::size_t tableOffset = 0, std::size_t tableSize = 0) {
  Bytes exe(kImageSize, 0);
  exe[0] = 'M';
  exe[1] = 'Z';
  Write32(exe, 0x3C, kPeOffset);
  Write32(exe, kPeOffset, 0x00004550);
  Write16(exe, kPeOffset + 4, 0x14C);
  Write16(exe, kPeOffset + 6, 1);
  Write16(exe, kPeOffset + 20, 0xE0);
  Write16(exe, kPeOffset + 22, 0x0102);
  Write16(exe, kOptional, 0x10B);
  Write32(exe, kOptional + 60, 0x200);
  Write32(exe, kOptional + 92, 16);
  const std::size_t section = kOptional + 0xE0;
  Write32(exe, section + 16, 0x200);
  Write32(exe, section + 20, 0x200);
  for (std::size_t at = 0x200; at < kImageSize; ++at) {
    exe[at] = static_cast<std::uint8_t>(at * 7);
  }
  if (tableOffset != 0) {
    exe.resize(std::max(exe.size(), tableOffset + tableSize), 0xA5);
    Write32(exe, kCertificateEntry, static_cast<std::uint32_t>(tableOffset));
    Write32(exe, kCertificateEntry + 4, static_cast<std::uint32_t>(tableSize));
  }
  return exe;
}

TEST(WithoutCertificateTable, RemovesTheTableAndClearsItsEntry) {
  const Bytes signedExe = Program(kImageSize, 0x48);
  ASSERT_EQ(ExecutableFault(signedExe), L"");
  const UnsignedImage result = WithoutCertificateTable(signedExe);
  EXPECT_EQ(result.fault, L"");
  EXPECT_TRUE(result.wasSigned);
  EXPECT_EQ(result.bytes, Program());
}

TEST(WithoutCertificateTable, LeavesAnUnsignedProgramAsItIs) {
  const UnsignedImage result = WithoutCertificateTable(Program());
  EXPECT_EQ(result.fault, L"");
  EXPECT_FALSE(result.wasSigned);
  EXPECT_EQ(result.bytes, Program());
}

TEST(WithoutCertificateTable, RefusesATableWithinTheSectionsOrPastTheEnd) {
  struct {
    std::size_t offset;
    std::size_t size;
    const wchar_t* fault;
  } const cases[] = {
      {0x300, 0x48, L"its certificate table (signature) lies within its headers or sections"},
      {0x100, 0x48, L"its certificate table (signature) lies within its headers or sections"},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(WithoutCertificateTable(Program(row.offset, row.size)).fault, row.fault) << row.offset;
  }
  // Within the section table although SizeOfHeaders says the headers end before it, and no section
  // holds bytes in the file.
  Bytes shortHeaders = Program(0x140, 0x10);
  Write32(shortHeaders, kOptional + 60, 0x80);
  Write32(shortHeaders, kOptional + 0xE0 + 16, 0);
  EXPECT_EQ(WithoutCertificateTable(shortHeaders).fault,
            L"its certificate table (signature) lies within its headers or sections");
  Bytes pastEnd = Program(kImageSize, 0x48);
  pastEnd.resize(kImageSize + 0x20);
  EXPECT_EQ(WithoutCertificateTable(pastEnd).fault,
            L"its certificate table (signature) runs past the end of the file");
}

TEST(PeChecksum, SumsTheWordsWithoutTheFieldFoldedThenAddsTheLength) {
  Bytes exe = Program();
  // The 16-bit words of this image, added with their carries folded back, as imagehlp adds them.
  EXPECT_EQ(PeChecksum(exe), 0x000029A8u + kImageSize);
  Write32(exe, kOptional + 64, 0x12345678);
  EXPECT_EQ(PeChecksum(exe), 0x000029A8u + kImageSize) << "the field itself counts as zero";
  WriteChecksum(exe);
  EXPECT_EQ(exe[kOptional + 64] | exe[kOptional + 65] << 8, 0x2DA8);
  exe.push_back(0x01);
  EXPECT_EQ(PeChecksum(exe), 0x000029A8u + 1 + kImageSize + 1) << "an odd last byte is a word of its own";
}

// A header at an odd offset puts the field across two words: its bytes still count as zero, so a
// checksum written reads true.
TEST(PeChecksum, TheFieldAtAnOddOffsetCountsAsZero) {
  Bytes exe = Program();
  exe.insert(exe.begin() + kPeOffset, 0);
  Write32(exe, 0x3C, kPeOffset + 1);
  const std::size_t field = kOptional + 1 + 64;
  const std::uint32_t sum = PeChecksum(exe);
  Write32(exe, field, 0x12345678);
  EXPECT_EQ(PeChecksum(exe), sum) << "the field itself counts as zero";
  WriteChecksum(exe);
  EXPECT_EQ(Read32(exe, field), sum);
}

} // namespace
} // namespace splashbrand
