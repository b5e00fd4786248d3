// The ANSI code page on POSIX systems: Windows-1252 converted by table.
#include "platform/CodePage.h"

#include <array>

namespace platform {

namespace {

// Windows-1252 bytes 0x80 to 0x9F. The five bytes the code page leaves undefined map to the
// control characters of the same value, as Windows maps them.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t ByteToUnit(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    return kHighControls[byte - 0x80];
  }
  return byte;
}

char UnitToByte(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
    return static_cast<char>(unit);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == unit) {
      return static_cast<char>(0x80 + i);
    }
  }
  return '?';
}

} // namespace

std::u16string AnsiToWide(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (char c : text) {
    result.push_back(ByteToUnit(static_cast<unsigned char>(c)));
  }
  return result;
}

std::string WideToAnsi(std::u16string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char16_t unit : text) {
    result.push_back(UnitToByte(unit));
  }
  return result;
}

std::optional<std::string> WideToAnsiExact(std::u16string_view text) {
  std::string result = WideToAnsi(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (result[i] == '?' && text[i] != u'?') {
      return std::nullopt;
    }
  }
  return result;
}

bool IsSystemLeadByte(unsigned char) {
  return false;
}

} // namespace platform
