// splashbrand's command line read into what one run is asked to do.
#include "BrandArguments.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace splashbrand {

ArgumentsRead ReadArguments(std::span<const std::wstring> arguments) {
  ArgumentsRead read;
  BrandRequest& request = read.request;
  const std::array<std::pair<std::wstring_view, std::wstring*>, 7> options = {{
      {L"--icon", &request.icon},
      {L"--company", &request.company},
      {L"--description", &request.description},
      {L"--product", &request.product},
      {L"--copyright", &request.copyright},
      {L"--version", &request.versionText},
      {L"--caption", &request.caption},
  }};
  std::vector<std::wstring> files;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::wstring& argument = arguments[index];
    if (argument == L"--help" || argument == L"-h" || argument == L"/?") {
      read.help = true;
      return read;
    }
    if (!argument.starts_with(L"--")) {
      files.push_back(argument);
      continue;
    }
    // --messages is given once for each language; every other option once.
    const bool isMessages = argument == L"--messages";
    const auto option = std::ranges::find(options, std::wstring_view(argument),
                                          &std::pair<std::wstring_view, std::wstring*>::first);
    if (option == options.end() && !isMessages) {
      read.fault = L"unknown option " + argument;
      return read;
    }
    if (index + 1 == arguments.size() || arguments[index + 1].empty()) {
      read.fault = argument + L" needs a value";
      return read;
    }
    if (isMessages) {
      request.messages.push_back(arguments[++index]);
      continue;
    }
    if (!option->second->empty()) {
      read.fault = argument + L" is given twice";
      return read;
    }
    *option->second = arguments[++index];
  }
  if (files.size() != 2) {
    read.fault = L"give IN.exe and OUT.exe";
    return read;
  }
  request.in = files[0];
  request.out = files[1];
  if (!request.versionText.empty()) {
    request.version = ParseVersion(request.versionText);
    if (!request.version) {
      read.fault = L"--version " + request.versionText + L" is not four numbers A.B.C.D, each at most 65535";
    }
  }
  return read;
}

} // namespace splashbrand
