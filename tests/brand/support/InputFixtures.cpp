// Inputs that splashbrand must refuse, made from copies of a launcher.
#include "support/InputFixtures.h"

#include "VersionBlock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace brand {

namespace {

struct ModuleFreer {
  void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
using DataModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer>;

void Append16(Bytes& bytes, WORD value) {
  bytes.push_back(LOBYTE(value));
  bytes.push_back(HIBYTE(value));
}

void Append32(Bytes& bytes, DWORD value) {
  Append16(bytes, LOWORD(value));
  Append16(bytes, HIWORD(value));
}

void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

void CopyWithResource(const std::filesystem::path& from, const std::filesystem::path& to, LPCWSTR type,
                      WORD id, const Bytes& bytes) {
  std::filesystem::copy_file(from, to);
  HANDLE update = ::BeginUpdateResourceW(to.c_str(), FALSE);
  ASSERT_NE(update, nullptr);
  ASSERT_TRUE(::UpdateResourceW(update, type, MAKEINTRESOURCEW(id),
                                MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                const_cast<std::uint8_t*>(bytes.data()), static_cast<DWORD>(bytes.size())));
  ASSERT_TRUE(::EndUpdateResourceW(update, FALSE));
}

void CopyWithVersionSize(const std::filesystem::path& from, const std::filesystem::path& to, DWORD size) {
  Bytes exe = FileBytes(from);
  std::size_t entryOffset = 0;
  {
    // Loaded as a flat data file, the module is the file's bytes as they lie, and a resource's handle
    // points at its data entry: its offset in the file, then its size.
    const DataModule module(::LoadLibraryExW(from.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(module);
    const HRSRC resource = ::FindResourceW(module.get(), MAKEINTRESOURCEW(1), RT_VERSION);
    ASSERT_NE(resource, nullptr);
    const auto base = reinterpret_cast<ULONG_PTR>(module.get()) & ~ULONG_PTR{3};
    entryOffset = reinterpret_cast<ULONG_PTR>(resource) - base;
  }
  ASSERT_LE(entryOffset + 8, exe.size());
  ASSERT_EQ(exe.size(), std::filesystem::file_size(from));
  for (std::size_t byte = 0; byte < 4; ++byte) {
    exe[entryOffset + 4 + byte] = static_cast<std::uint8_t>(size >> (8 * byte));
  }
  WriteFileBytes(to, exe);
}

Bytes NestedVersionBlock(std::size_t depth) {
  Bytes block;
  for (std::size_t level = 0; level < depth; ++level) {
    Append16(block, static_cast<WORD>(8 * (depth - level)));
    Append16(block, 0);
    Append16(block, 1);
    Append16(block, 0); // an empty key
  }
  return block;
}

Bytes VersionBlockWithDescription(std::size_t units) {
  splashbrand::VersionNode root = splashbrand::NewVersionBlock();
  splashbrand::VersionBrand brand;
  brand.description = std::u16string(units, u'd');
  splashbrand::ApplyBrand(root, brand);
  return splashbrand::WriteVersionBlock(root).value();
}

void WriteIcoOfImages(const std::filesystem::path& ico, std::size_t count) {
  Bytes file;
  Append16(file, 0);
  Append16(file, 1);
  Append16(file, static_cast<WORD>(count));
  const auto imageOffset = static_cast<DWORD>(6 + 16 * count);
  for (std::size_t index = 0; index < count; ++index) {
    file.insert(file.end(), {16, 16, 0, 0});
    Append16(file, 1);
    Append16(file, 32);
    Append32(file, 1);
    Append32(file, imageOffset); // every entry shares the one byte
  }
  file.push_back(0x28);
  WriteFileBytes(ico, file);
}

} // namespace brand
