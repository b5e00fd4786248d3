// A file's name on Windows: UTF-16, converted from the ANSI code page where given as bytes.
#include "platform/FilePath.h"

#include "platform/CodePage.h"

namespace platform {

namespace {

std::wstring FromUtf16(std::u16string_view name) {
  return {name.begin(), name.end()};
}

} // namespace

TFilePath::TFilePath(const std::string& ansiName) : FName(FromUtf16(AnsiToWide(ansiName))) {}

TFilePath::TFilePath(const char* ansiName) : TFilePath(std::string(ansiName)) {}

TFilePath::TFilePath(const std::u16string& wideName) : FName(FromUtf16(wideName)) {}

std::u16string TFilePath::Wide() const {
  return {FName.begin(), FName.end()};
}

std::string TFilePath::Ansi() const {
  return WideToAnsi(Wide());
}

} // namespace platform
