// The executable's folder and its settings file's path, in byte and UTF-16 strings.
#include "launcher/start/ExePathUnit.h"

#include "platform/FileName.h"
#include "platform/ModuleFileName.h"

namespace launcher::start {

namespace {

constexpr std::string_view kSeparators = "\\:";

// The position of the last of the characters, counting from 1; 0 when there is none. UTF-16 has no
// unit that is part of another character and equal to one of these.
std::size_t LastDelimiter(std::u16string_view delimiters, std::u16string_view text) {
  const std::size_t found = text.find_last_of(delimiters);
  return found == std::u16string_view::npos ? 0 : found + 1;
}

std::size_t LastDelimiter(std::string_view delimiters, std::string_view text) {
  return platform::LastDelimiter(delimiters, text);
}

bool IsDelimiter(std::u16string_view delimiters, std::u16string_view text, std::size_t position) {
  return position >= 1 && position <= text.size() &&
         delimiters.find(text[position - 1]) != std::u16string_view::npos;
}

bool IsDelimiter(std::string_view delimiters, std::string_view text, std::size_t position) {
  return platform::IsDelimiter(delimiters, text, position);
}

template <typename Char>
std::basic_string<Char> DirOf(std::basic_string_view<Char> moduleFileName,
                              std::basic_string_view<Char> separators) {
  std::size_t end = LastDelimiter(separators, moduleFileName);
  // A root directory keeps its separator: one that starts the name or follows another separator.
  if (end > 1 && moduleFileName[end - 1] == Char('\\') && !IsDelimiter(separators, moduleFileName, end - 1)) {
    --end;
  }
  return std::basic_string<Char>(moduleFileName.substr(0, end));
}

template <typename Char>
std::basic_string<Char> IniPathOf(std::basic_string_view<Char> moduleFileName,
                                  std::basic_string_view<Char> extensionDelimiters,
                                  std::basic_string_view<Char> iniExtension) {
  const std::size_t last = LastDelimiter(extensionDelimiters, moduleFileName);
  const bool hasExtension = last != 0 && moduleFileName[last - 1] == Char('.');
  return std::basic_string<Char>(hasExtension ? moduleFileName.substr(0, last - 1) : moduleFileName) +
         std::basic_string<Char>(iniExtension);
}

} // namespace

std::string ExeDirOf(std::string_view moduleFileName) {
  return DirOf(moduleFileName, kSeparators);
}

std::string ExeIniPathOf(std::string_view moduleFileName) {
  return IniPathOf<char>(moduleFileName, ".\\:", ".ini");
}

std::u16string ExeDirOf(std::u16string_view moduleFileName) {
  return DirOf<char16_t>(moduleFileName, u"\\:");
}

std::u16string ExeIniPathOf(std::u16string_view moduleFileName) {
  return IniPathOf<char16_t>(moduleFileName, u".\\:", u".ini");
}

std::string GetExeDir() {
  return ExeDirOf(platform::ModuleFileName());
}

std::string GetExeIniPath() {
  return ExeIniPathOf(platform::ModuleFileName());
}

std::u16string GetExeDirW() {
  return ExeDirOf(platform::ModuleFileNameW());
}

std::u16string GetExeIniPathW() {
  return ExeIniPathOf(platform::ModuleFileNameW());
}

} // namespace launcher::start
