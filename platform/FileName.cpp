// Delimiter searches in byte strings of the ANSI code page, and a file name's title.
#include "platform/FileName.h"

#include "platform/CodePage.h"

namespace platform {

namespace {

// True when the byte at the 0-based index starts a character: it is no second byte of a
// double-byte character. Lead bytes can only be told from the start of the text.
bool StartsCharacter(std::string_view text, std::size_t index) {
  std::size_t i = 0;
  while (i < index) {
    i += IsSystemLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  return i == index;
}

} // namespace

std::size_t LastDelimiter(std::string_view delimiters, std::string_view text) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsSystemLeadByte(static_cast<unsigned char>(text[i]))) {
      ++i;
    } else if (delimiters.find(text[i]) != std::string_view::npos) {
      last = i + 1;
    }
  }
  return last;
}

bool IsDelimiter(std::string_view delimiters, std::string_view text, std::size_t position) {
  if (position == 0 || position > text.size()) {
    return false;
  }
  const std::size_t index = position - 1;
  return delimiters.find(text[index]) != std::string_view::npos && StartsCharacter(text, index);
}

std::u16string FileTitle(std::u16string_view fileName) {
  const std::size_t separator = fileName.find_last_of(u"\\:");
  const std::u16string_view name =
      separator == std::u16string_view::npos ? fileName : fileName.substr(separator + 1);
  return std::u16string(name.substr(0, name.find_last_of(u'.')));
}

} // namespace platform
