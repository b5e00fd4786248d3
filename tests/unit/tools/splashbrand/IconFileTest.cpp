// .ico files read into images with their entries, the free icon ids they take, the faults named, and
// programs told from other files.
#include "IconFile.h"
#include "ExeImage.h"

#include <gtest/gtest.h>

namespace splashbrand {
namespace {

// An .ico file with the given images, each entry pointing at its bytes after the directory.
Bytes IcoFile(const std::vector<Bytes>& images, std::uint16_t type = 1) {
  Bytes file;
  Append16(file, 0);
  Append16(file, type);
  Append16(file, static_cast<std::uint16_t>(images.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t index = 0; index < images.size(); ++index) {
    const auto size = static_cast<std::uint8_t>(16 * (index + 1));
    file.insert(file.end(), {size, size, 0, 0});
    Append16(file, 1);
    Append16(file, 32);
    Append32(file, static_cast<std::uint32_t>(images[index].size()));
    Append32(file, offset);
    offset += static_cast<std::uint32_t>(images[index].size());
  }
  for (const Bytes& image : images) {
    file.insert(file.end(), image.begin(), image.end());
  }
  return file;
}

Bytes Cut(Bytes file, std::size_t size) {
  file.resize(size);
  return file;
}

TEST(IconFile, ReadsEveryImageWithItsEntry) {
  const Bytes dib = {0x28, 0, 0, 0, 1, 2, 3};
  const Bytes png = {0x89, 'P', 'N', 'G', 9};
  const IconFileRead read = ReadIconFile(IcoFile({dib, png}));
  ASSERT_EQ(read.fault, L"");
  ASSERT_EQ(read.images.size(), 2u);
  EXPECT_EQ(read.images[0].bytes, dib);
  EXPECT_EQ(read.images[1].bytes, png);
  EXPECT_EQ(read.images[1].width, 32);
  EXPECT_EQ(read.images[1].bitCount, 32);

  const std::vector<std::uint16_t> ids = {7, 9};
  const Bytes group = GroupIconResource(read.images, ids);
  ASSERT_EQ(group.size(), 6u + 14u * 2);
  EXPECT_EQ(Read16(group, 4), 2);
  EXPECT_EQ(group[6 + 14], 32);                     // second entry's width
  EXPECT_EQ(Read32(group, 6 + 14 + 8), png.size()); // its size
  EXPECT_EQ(Read16(group, 6 + 14 + 12), 9);         // its id

  const std::vector<GroupIconEntry> entries = ReadGroupIconResource(group);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].id, 7);
  EXPECT_EQ(entries[0].size, dib.size());
  EXPECT_EQ(entries[1].width, 32);
  EXPECT_EQ(entries[1].bitCount, 32);
  EXPECT_EQ(ReadGroupIconResource(Cut(group, group.size() - 1)).size(), 1u) << "an entry cut short";
}

// The images take the lowest ids no other icon uses; an icon of more images than there are free ids
// gets fewer ids than it has images, and splashbrand refuses it.
TEST(IconFile, FreeIdsAreTheLowestNotTaken) {
  EXPECT_EQ(FreeIconIds({1, 3}, 3), (std::vector<std::uint16_t>{2, 4, 5}));
  EXPECT_EQ(FreeIconIds({}, 0), std::vector<std::uint16_t>{});
  EXPECT_EQ(FreeIconIds({}, 0x10000).size(), 0xFFFFu) << "ids run from 1 to 65535";
  const std::vector<std::uint16_t> last = FreeIconIds({1}, 0xFFFF);
  ASSERT_EQ(last.size(), 0xFFFEu);
  EXPECT_EQ(last.back(), 0xFFFF);
}

struct DamagedIcon {
  const char* name;
  Bytes file;
  const wchar_t* fault;
};

Bytes Patched(Bytes file, std::size_t offset, std::uint32_t value) {
  Write32(file, offset, value);
  return file;
}

class IconFileFaults : public ::testing::TestWithParam<DamagedIcon> {};

TEST_P(IconFileFaults, NamesTheFault) {
  const IconFileRead read = ReadIconFile(GetParam().file);
  EXPECT_TRUE(read.fault.starts_with(GetParam().fault)) << GetParam().name;
  EXPECT_TRUE(read.images.empty());
}

const Bytes kTwoImages = IcoFile({Bytes(40, 1), Bytes(20, 2)});

INSTANTIATE_TEST_SUITE_P(
    Damaged, IconFileFaults,
    ::testing::Values(
        DamagedIcon{"Empty", {}, L"not an .ico"},
        DamagedIcon{"Png", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, L"not an .ico"},
        DamagedIcon{"Cursor", IcoFile({Bytes(4, 1)}, 2), L"not an .ico"},
        DamagedIcon{"NoImage", IcoFile({}), L"the icon holds no image"},
        DamagedIcon{"DirectoryCut", Cut(kTwoImages, 6 + 16 + 8), L"truncated: its directory"},
        DamagedIcon{"LastImageCut", Cut(kTwoImages, kTwoImages.size() - 1), L"truncated: image 1"},
        DamagedIcon{"OffsetPastEnd", Patched(kTwoImages, 6 + 12, 0xFFFFFFF0), L"truncated: image 0"},
        DamagedIcon{"SizePastEnd", Patched(kTwoImages, 6 + 8, 0xFFFFFFFF), L"truncated: image 0"},
        DamagedIcon{"ImageInDirectory", Patched(kTwoImages, 6 + 12, 6), L"truncated: image 0"},
        DamagedIcon{"EmptyImage", Patched(kTwoImages, 6 + 8, 0), L"truncated: image 0"}),
    [](const ::testing::TestParamInfo<DamagedIcon>& row) { return std::string(row.param.name); });

TEST(ExeImage, TellsProgramsFromOtherFiles) {
  Bytes exe(0x200, 0);
  exe[0] = 'M';
  exe[1] = 'Z';
  Write32(exe, 0x3C, 0x80);
  Write32(exe, 0x80, 0x00004550);
  Write16(exe, 0x80 + 20, 0xE0);   // the optional header's size
  Write16(exe, 0x80 + 22, 0x0102); // executable image, 32-bit machine
  EXPECT_EQ(ExecutableFault(exe), L"");
  EXPECT_EQ(ExecutableFault(Cut(exe, 0x100)), L"not a Windows executable (its optional header is cut short)");
  Bytes shortHeader = exe;
  Write16(shortHeader, 0x80 + 20, 0x40);
  EXPECT_EQ(ExecutableFault(shortHeader), L"not a Windows executable (its optional header is cut short)");

  Bytes dll = exe;
  Write16(dll, 0x80 + 22, 0x2102);
  EXPECT_EQ(ExecutableFault(dll), L"not a Windows program (.exe)");
  EXPECT_EQ(ExecutableFault(Patched(exe, 0x3C, 0xFFFFFFF0)), L"not a Windows executable (no PE header)");
  EXPECT_EQ(ExecutableFault(Patched(exe, 0x80, 0)), L"not a Windows executable (no PE header)");
  EXPECT_EQ(ExecutableFault(Cut(exe, 0x40)), L"not a Windows executable (no PE header)");
  EXPECT_EQ(ExecutableFault(Cut(exe, 2)), L"not a Windows executable");
}

} // namespace
} // namespace splashbrand
