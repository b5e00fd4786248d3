// splashbrand's command line: what one run is asked to do.
#pragma once

#include "VersionBlock.h"

#include <span>
#include <string>
#include <vector>

namespace splashbrand {

// What one run of splashbrand is asked to do.
struct BrandRequest {
  std::wstring in;
  std::wstring out;
  std::wstring icon;
  std::wstring company;
  std::wstring description;
  std::wstring product;
  std::wstring copyright;
  std::wstring versionText;
  std::optional<VersionNumbers> version;
  std::wstring caption;
  // Files of the launcher's texts, one for each language.
  std::vector<std::wstring> messages;
};

struct ArgumentsRead {
  BrandRequest request;
  bool help = false;
  std::wstring fault;
};

inline constexpr const wchar_t* kUsage =
    L"Usage: splashbrand IN.exe OUT.exe [--icon FILE.ico] [--company TEXT] [--description TEXT]\n"
    L"                   [--product TEXT] [--copyright TEXT] [--version A.B.C.D] [--caption TEXT]\n"
    L"                   [--messages FILE]...\n"
    L"       splashbrand --help | -h\n"
    L"Writes a copy of IN.exe with the icon and version information given; IN.exe stays as it is.\n"
    L"InternalName and OriginalFilename follow OUT.exe's name. --product is also the error box's title.\n"
    L"--caption sets the splash window's caption and taskbar name for settings files without\n"
    L"[Splash] Caption. --messages replaces the launcher's texts in one language from a UTF-8 file of\n"
    L"name=text lines with a line language=TAG (start from a copy of the zip's messages\\TAG.txt); the\n"
    L"texts it leaves out are kept. Each text keeps the inserts ({file}...) of its English text. Give\n"
    L"--messages once for each language.\n"
    L"Exit status: 0 done, 1 OUT.exe could not be written, 2 bad input (nothing written).\n";

// The command line after the program's name.
ArgumentsRead ReadArguments(std::span<const std::wstring> arguments);

} // namespace splashbrand
