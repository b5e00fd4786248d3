// Inputs that splashbrand must refuse, made from copies of a launcher.
#pragma once

#include "support/ExeInspection.h"

#include <windows.h>

#include <filesystem>

namespace brand {

// Inputs that splashbrand must refuse, each made from a copy of a launcher.

// The copy with one more resource (or one replaced), written with the system's update calls.
void CopyWithResource(const std::filesystem::path& from, const std::filesystem::path& to, LPCWSTR type,
                      WORD id, const Bytes& bytes);

// The copy whose version resource declares `size` bytes, whatever the file holds.
void CopyWithVersionSize(const std::filesystem::path& from, const std::filesystem::path& to, DWORD size);

// A version block that nests `depth` levels, each node holding only the next.
Bytes NestedVersionBlock(std::size_t depth);

// A well-formed version block with a description of `units` characters.
Bytes VersionBlockWithDescription(std::size_t units);

// An .ico file of `count` one-byte images.
void WriteIcoOfImages(const std::filesystem::path& ico, std::size_t count);

} // namespace brand
